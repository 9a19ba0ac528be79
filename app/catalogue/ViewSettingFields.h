// The SETTING record as the display settings dialog shows it: each field in
// record order with the control that edits it, and the rules by which some
// switches make others meaningless (and so disabled) without changing them.
#pragma once

#include "catalogue/Settings.h"

#include <array>
#include <span>
#include <string>

namespace nocturva {

// How a field is edited.
enum class ViewFieldKind {
    Flag,      // a check box, 1 checked, 0 not
    Text,      // an edit holding decimal text
    NameLimit, // the drop-down list of the constellation that star names are limited to
};

struct ViewSettingField {
    const char *key;     // its key in the SETTING section ("" for the name limit)
    int controlId;
    const char *label;   // the control's text (UTF-8)
    ViewFieldKind kind;
    int ViewSettings::*flag = nullptr;            // Flag
    std::string ViewSettings::*text = nullptr;    // Text
};

inline constexpr std::size_t kViewSettingFieldCount = 39;

// The fields in record order, the label placement last.
std::span<const ViewSettingField, kViewSettingFieldCount> viewSettingFields();

// The field edited by a control; null when no field has that control.
const ViewSettingField *viewSettingField(int controlId);

// Whether a control is enabled when the switches stand as in `checked`:
// nebula names follow the nebulae, planet names the planets; the horizon
// carries its fill, daylight and direction labels; Bayer letters or
// Flamsteed numbers carry the constellation suffix, the name limit and the
// colours by constellation; the centre mark carries its radius and cross.
// Controls that depend on nothing are always enabled.
bool viewControlEnabled(const ViewSettings &checked, int controlId);

// The controls whose enabled state depends on another switch.
std::span<const int> dependentViewControls();

}  // namespace nocturva
