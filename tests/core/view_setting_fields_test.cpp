// The SETTING record as the display settings dialog binds it: every field
// once, in record order, each flag under the key the settings file uses; and
// the switches that disable others.
#include "catalogue/Profile.h"
#include "catalogue/Settings.h"
#include "catalogue/ViewSettingFields.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

using namespace nocturva;
using nocturva::test::TempDir;

TEST(ViewSettingFields, AllFieldsInRecordOrderEachWithItsOwnControl)
{
    const auto fields = viewSettingFields();
    ASSERT_EQ(fields.size(), 39u);
    std::set<int> ids;
    // Member pointers have no order: kept in lists and searched.
    std::vector<int ViewSettings::*> flags;
    std::vector<std::string ViewSettings::*> texts;
    int nameLimits = 0;
    for (const ViewSettingField &f : fields) {
        SCOPED_TRACE(f.controlId);
        EXPECT_TRUE(ids.insert(f.controlId).second) << "control bound twice";
        EXPECT_EQ(viewSettingField(f.controlId), &f);
        switch (f.kind) {
        case ViewFieldKind::Flag:
            ASSERT_NE(f.flag, nullptr);
            EXPECT_EQ(std::find(flags.begin(), flags.end(), f.flag), flags.end()) << "flag bound twice";
            flags.push_back(f.flag);
            break;
        case ViewFieldKind::Text:
            ASSERT_NE(f.text, nullptr);
            EXPECT_EQ(std::find(texts.begin(), texts.end(), f.text), texts.end());
            texts.push_back(f.text);
            break;
        case ViewFieldKind::NameLimit: ++nameLimits; break;
        }
    }
    // 36 check boxes, the magnitude limit and centre mark radius, the name limit.
    EXPECT_EQ(flags.size(), 36u);
    EXPECT_EQ(texts.size(), 2u);
    EXPECT_EQ(nameLimits, 1);
    EXPECT_EQ(viewSettingField(999), nullptr);

    // The record order, sampled at its turning points.
    EXPECT_STREQ(fields[0].key, "Direction");
    EXPECT_EQ(fields[23].controlId, 103);  // Starbright, edit with spin 134
    EXPECT_EQ(fields[24].controlId, 132);  // the name limit
    EXPECT_STREQ(fields[26].key, "Center");
    EXPECT_EQ(fields[27].text, &ViewSettings::centerRadius);
    EXPECT_STREQ(fields[37].key, "Kiseki");
    EXPECT_EQ(fields[37].controlId, 147);
    EXPECT_STREQ(fields[38].key, "LabelAvoid");
    EXPECT_EQ(fields[38].flag, &ViewSettings::labelAvoid);
}

// Each flag reaches the file under its own key, so a box the dialog changes
// is the setting that is saved and read back.
TEST(ViewSettingFields, EachBoundFieldIsSavedUnderItsKey)
{
    for (const ViewSettingField &f : viewSettingFields()) {
        if (f.kind == ViewFieldKind::NameLimit)
            continue;
        SCOPED_TRACE(f.key);
        TempDir dir;
        Profile profile(dir / "VORU.INI");
        Settings settings;
        std::string expected;
        if (f.kind == ViewFieldKind::Flag) {
            settings.view.*f.flag = settings.view.*f.flag == 1 ? 0 : 1;
            expected = std::to_string(settings.view.*f.flag);
        } else {
            settings.view.*f.text = "5.5";
            expected = "5.5";
        }
        ASSERT_TRUE(saveSettings(settings, profile));
        profile.setSection("SETTING");
        EXPECT_EQ(profile.readText(f.key, "<absent>"), expected);

        Settings loaded;
        loadSettings(loaded, profile, SimulatedTime{});
        EXPECT_EQ(loaded.view, settings.view);
    }
}

TEST(ViewSettingFields, SwitchesDisableTheirDependantsOnly)
{
    struct Case {
        const char *name;
        int ViewSettings::*off;          // switched off from all-on
        std::set<int> disabled;
    };
    const Case cases[] = {
        {"nebulae", &ViewSettings::seiun, {122, 124}},
        {"planets", &ViewSettings::wakusei, {119}},
        {"horizon", &ViewSettings::horizon, {115, 116, 126}},  // 123 stays
        {"centre mark", &ViewSettings::centerMark, {136, 137}},
        {"Bayer only off", &ViewSettings::starName1, {}},       // Flamsteed still on
        {"Flamsteed only off", &ViewSettings::starName2, {}},
        {"grid", &ViewSettings::line1, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ViewSettings v;
        for (const ViewSettingField &f : viewSettingFields())
            if (f.flag)
                v.*f.flag = 1;
        for (const ViewSettingField &f : viewSettingFields())
            EXPECT_TRUE(viewControlEnabled(v, f.controlId)) << f.controlId;
        v.*c.off = 0;
        for (const ViewSettingField &f : viewSettingFields())
            EXPECT_EQ(viewControlEnabled(v, f.controlId), c.disabled.count(f.controlId) == 0) << f.controlId;
    }

    // Bayer letters and Flamsteed numbers both off: suffix, name limit and
    // colours by constellation go with them.
    ViewSettings v;
    v.starName1 = 0;
    v.starName2 = 0;
    for (int id : {131, 132, 143})
        EXPECT_FALSE(viewControlEnabled(v, id)) << id;
    v.starName2 = 1;
    for (int id : {131, 132, 143})
        EXPECT_TRUE(viewControlEnabled(v, id)) << id;
    // Only 1 counts as on, as everywhere a flag is toggled.
    v.starName2 = 2;
    EXPECT_FALSE(viewControlEnabled(v, 132));

    EXPECT_EQ(dependentViewControls().size(), 11u);
    for (int id : dependentViewControls())
        EXPECT_NE(viewSettingField(id), nullptr) << id;
}
