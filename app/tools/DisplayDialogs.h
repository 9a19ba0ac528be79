// The sky view's side of the display dialogs (display settings, view
// direction and field, colours): opening each over the sky view, and what
// the view does once the user has confirmed.
#pragma once

namespace nocturva {

class Profile;
struct SkyModel;
class TStarWin;

// The level the view shows, written into Scale for the view dialog to start from.
void writeLevelToScale(SkyModel &model);

// After OK of the display settings or the view dialog: the bulb-shutter
// trails start afresh, the field of view follows Scale, and the picture is
// recomposed and repainted.
void applyDisplayChange(TStarWin &sky);

// Each opens its dialog modally over the sky view and does what follows;
// profile is the sky view's VORU.INI.
void openSettingDialog(TStarWin &sky, Profile &profile);
void openDisplayDialog(TStarWin &sky, Profile &profile);
// The picture is repainted whatever the result: "更新" may have changed
// the colours before a cancel.
void openColorDialog(TStarWin &sky, Profile &profile);

}  // namespace nocturva
