// The sky view's side of the display dialogs (display settings, view
// direction and field, colours): their commands, and what the view does
// once the user has confirmed.
#pragma once

namespace nocturva {

class CommandSet;
class SkyContext;
struct SkyModel;

// The level the view shows, written into Scale for the view dialog to start from.
void writeLevelToScale(SkyModel &model);

// After OK of the display settings or the view dialog: the field of view
// follows Scale, the bulb-shutter trails start afresh, and the picture is
// recomposed and repainted.
void applyDisplayChange(SkyContext &sky);

// Each opens its dialog modally over the sky view and does what follows.
void openSettingDialog(SkyContext &sky);
void openDisplayDialog(SkyContext &sky);
// The picture is repainted whatever the result: "更新" may have changed
// the colours before a cancel.
void openColorDialog(SkyContext &sky);

// Commands 105 (display settings), 102 (view direction and field) and 17
// (colours).
void addDisplayCommands(CommandSet &commands, SkyContext &sky);

}  // namespace nocturva
