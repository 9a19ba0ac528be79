#include "catalogue/ViewSettingFields.h"

#include <algorithm>

namespace nocturva {
namespace {

using K = ViewFieldKind;
using V = ViewSettings;

constexpr ViewSettingField flag(const char *key, int id, const char *label, int V::*field)
{
    return {key, id, label, K::Flag, field, nullptr};
}

constexpr std::array<ViewSettingField, kViewSettingFieldCount> kFields{{
    flag("Direction", 126, "方位指標", &V::direction),
    flag("Earthlight", 116, "昼光/地上光", &V::earthLight),
    flag("Horizon", 125, "地平線", &V::horizon),
    flag("HorizonAuto", 123, "自動切り替え", &V::horizonAuto),
    flag("Horizonpaint", 115, "塗り潰し", &V::horizonPaint),
    flag("Line1", 105, "赤経・赤緯線", &V::line1),
    flag("Line2", 106, "黄経・黄緯線", &V::line2),
    flag("Line3", 107, "高度・方位線", &V::line3),
    flag("Line4", 108, "赤道", &V::line4),
    flag("Line5", 109, "黄道", &V::line5),
    flag("RealView", 133, "リアル表示", &V::realView),
    flag("Seiun", 121, "星雲・星団", &V::seiun),
    flag("Seiunname", 122, "名称(NGC/IC)", &V::seiunName),
    flag("Seiunname2", 124, "名称(M/通称)", &V::seiunName2),
    flag("Seizaline1", 114, "恒星を結ぶ線", &V::seizaLine1),
    flag("Seizaname1", 111, "和名", &V::seizaName1),
    flag("Seizaname2", 112, "略名", &V::seizaName2),
    flag("Seizaname3", 113, "学名", &V::seizaName3),
    flag("Starname1", 102, "バイエル名", &V::starName1),
    flag("Starname2", 130, "ﾌﾗﾑｽﾁｭｰﾄﾞ番号", &V::starName2),
    flag("Starname3", 131, "＋所属星座名", &V::starName3),
    flag("Wakusei", 118, "太陽・月・惑星・彗星", &V::wakusei),
    flag("Wakuseiname", 119, "＋名称", &V::wakuseiName),
    {"Starbright", 103, "等星まで表示", K::Text, nullptr, &V::starBright},
    {"", 132, "名称表示の限定", K::NameLimit, nullptr, nullptr},
    flag("Starname4", 129, "固有名", &V::starName4),
    flag("Center", 135, "表示する", &V::centerMark),
    {"CenterRadius", 136, "半径", K::Text, nullptr, &V::centerRadius},
    flag("CrossLine", 137, "十字線を追加", &V::crossLine),
    flag("MoonRinkaku", 139, "月の輪郭", &V::moonRinkaku),
    flag("Line1J2000", 140, "赤経・赤緯線", &V::line1J2000),
    flag("Line4J2000", 141, "赤道", &V::line4J2000),
    flag("Milkyway", 142, "天の川", &V::milkyWay),
    flag("KouseiColor", 143, "星座別に色分け", &V::kouseiColor),
    flag("GridScale", 144, "目盛り", &V::gridScale),
    flag("SeizaOutline", 145, "星座の境界線", &V::seizaOutline),
    flag("SeizaPic", 146, "星座絵", &V::seizaPic),
    flag("Kiseki", 147, "バルブシャッターモード", &V::kiseki),
    // Not a switch of the old record: labels that move aside instead of
    // lying over each other.
    flag("LabelAvoid", 148, "ラベルの重なりを避ける", &V::labelAvoid),
}};

// A switch (or either of two) and the controls it carries.
struct Dependency {
    int V::*first;
    int V::*second;  // null: only the first
    std::array<int, 3> controls;  // 0 ends the list
};

constexpr std::array kDependencies{
    Dependency{&V::seiun, nullptr, {122, 124, 0}},
    Dependency{&V::wakusei, nullptr, {119, 0, 0}},
    Dependency{&V::horizon, nullptr, {115, 116, 126}},
    Dependency{&V::starName1, &V::starName2, {131, 132, 143}},
    Dependency{&V::centerMark, nullptr, {136, 137, 0}},
};

constexpr std::array kDependentControls{122, 124, 119, 115, 116, 126, 131, 132, 143, 136, 137};

}  // namespace

std::span<const ViewSettingField, kViewSettingFieldCount> viewSettingFields()
{
    return kFields;
}

const ViewSettingField *viewSettingField(int controlId)
{
    const auto it = std::find_if(kFields.begin(), kFields.end(),
                                 [controlId](const ViewSettingField &f) { return f.controlId == controlId; });
    return it == kFields.end() ? nullptr : &*it;
}

bool viewControlEnabled(const ViewSettings &checked, int controlId)
{
    if (controlId == 0)  // the end mark of the lists below, not a control
        return true;
    for (const Dependency &d : kDependencies) {
        if (std::find(d.controls.begin(), d.controls.end(), controlId) == d.controls.end())
            continue;
        return checked.*d.first == 1 || (d.second && checked.*d.second == 1);
    }
    return true;
}

std::span<const int> dependentViewControls()
{
    return kDependentControls;
}

}  // namespace nocturva
