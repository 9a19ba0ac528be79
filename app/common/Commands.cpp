#include "common/Commands.h"

#include <algorithm>
#include <array>

namespace nocturva {
namespace {

using enum CommandKind;

// Rows: id, menu text, status hint, kind, check mark, keys, tool bar text.
// A command that may sit on the tool bar shows its tool bar text as its
// hint too (the tool tip and the status line say the same).
constexpr CommandEntry kCatalogue[] = {
    // View: zoom and direction.
    {cmd::ZoomIn, "ズーム・イン(&I)", "視野の拡大", Repeat, false, "Ctrl++; Ctrl+=; PgUp", "視野の拡大"},
    {cmd::ZoomOut, "ズーム・アウト(&O)", "視野の縮小", Repeat, false, "Ctrl+-; PgDown", "視野の縮小"},
    {cmd::LookEast, "東(&E)", "視線方向－東", Command, false, "Ctrl+Left", "視線方向－東"},
    {cmd::LookWest, "西(&W)", "視線方向－西", Command, false, "Ctrl+Right", "視線方向－西"},
    {cmd::LookSouth, "南(&S)", "視線方向－南", Command, false, "Ctrl+Down", "視線方向－南"},
    {cmd::LookNorth, "北(&N)", "視線方向－北", Command, false, "Ctrl+Up", "視線方向－北"},
    {cmd::LookZenith, "天頂(&T)", "視線方向－天頂", Command, false, "Ctrl+Home", "視線方向－天頂"},
    {cmd::LookAltitude45, "４５゜", "視線方向－45ﾟ", Command, false, "", "視線方向－45ﾟ"},
    {cmd::LookHorizon, "地平線(&H)", "視線方向－地平線", Command, false, "Ctrl+End", "視線方向－地平線"},
    {cmd::ViewDialog, "観測方向・視野の設定(&D)...", "観測方向視野の設定", Command, false, "", "観測方向視野の設定"},
    {cmd::SearchDialog, "天体の検索(&F)...", "天体の検索", Command, false, "Ctrl+F", "天体の検索"},

    // View: what is drawn.
    {cmd::BayerNames, "恒星名 【バイエル名】", "恒星－バイエル名", Toggle, true, "", "恒星－バイエル名"},
    {cmd::ProperNames, "恒星名【固有名】", "恒星－固有名", Toggle, true, "", "恒星－固有名"},
    {cmd::RealView, "リアル表示", "リアル表示", Toggle, true, "", "リアル表示"},
    {cmd::ConstellationNames, "星座名 【日本名】", "星座－和名", Toggle, true, "", "星座－和名"},
    {cmd::ConstellationLines, "恒星を結ぶ線", "恒星を結ぶ線", Toggle, true, "", "恒星を結ぶ線"},
    {cmd::SolarSystem, "太陽・月・惑星", "太陽系惑星", Toggle, true, "", "太陽系惑星"},
    {cmd::DeepSky, "星雲・星団", "星雲・星団", Toggle, true, "", "星雲・星団"},
    {cmd::Horizon, "地平線", "地平線", Toggle, true, "", "地平線"},
    {cmd::DirectionMarks, "＋方位指標", "方位指標", Toggle, true, "", "方位指標"},
    {cmd::EarthLight, "昼光/地上光", "昼光/地上光", Toggle, true, "", "昼光/地上光"},
    {cmd::HorizontalGrid, "高度・方位線", "高度・方位線", Toggle, true, "", "高度・方位線"},
    {cmd::CenterMark, "センターマーク", "センターマーク", Toggle, true, "", "センターマーク"},
    {cmd::FullScreen, "全画面表示(&F)", "星空を画面全体に表示します（Esc で元に戻ります）", Command, true, "F11",
     nullptr},
    {cmd::ToolBarWindow, "ツールバー(&T)", "ツールバーを表示または隠します", Command, true, "", nullptr},
    {cmd::StatusBarWindow, "ステータスバー(&S)", "ステータスバーを表示または隠します", Command, true, "", nullptr},

    // Windows.
    {cmd::InfoWindow, "情報(&i)", "マウスで指した天体の情報を表示します", Command, true, "", nullptr},
    {cmd::TimeController, "時間ｺﾝﾄﾛｰﾗｰ(&D)", "時間ｺﾝﾄﾛｰﾗｰ", Toggle, true, "", "時間ｺﾝﾄﾛｰﾗｰ"},
    {cmd::ViewController, "視野ｺﾝﾄﾛｰﾗｰ(&V)", "視野ｺﾝﾄﾛｰﾗｰ", Toggle, true, "", "視野ｺﾝﾄﾛｰﾗｰ"},
    {cmd::SiderealClock, "恒星時時計(&C)", "恒星時とユリウス日を表示します", Command, true, "", nullptr},

    // Time.
    {cmd::DateTimeDialog, "シミュレート時刻の設定(&T)...", "観測時刻の設定", Command, false, "Ctrl+T", "観測時刻の設定"},
    {cmd::AutoRunSettings, "設定...", "自動運転の設定", Command, false, "", "自動運転の設定"},
    {cmd::RunForward, "開始 - FF", "自動運転の開始（正転）", Toggle, true, "", "自動運転の開始（正転）"},
    {cmd::RunReverse, "開始 - REV", "自動運転の開始（逆転）", Toggle, true, "", "自動運転の開始（逆転）"},
    {cmd::StepForward1Minute, "１分", "シミュレート時刻を１分進めます", Command, false, "Ctrl+Shift+Right", nullptr},
    {cmd::StepForward3Minutes, "３分", "シミュレート時刻を３分進めます", Command, false, "", nullptr},
    {cmd::StepForward5Minutes, "５分", "シミュレート時刻を５分進めます", Command, false, "", nullptr},
    {cmd::StepForward10Minutes, "１０分", "シミュレート時刻を１０分進めます", Command, false, "", nullptr},
    {cmd::StepForward1Hour, "１時間", "シミュレート時刻を１時間進めます", Command, false, "Alt+Right", nullptr},
    {cmd::StepForward3Hours, "３時間", "シミュレート時刻を３時間進めます", Command, false, "", nullptr},
    {cmd::StepForward6Hours, "６時間", "シミュレート時刻を６時間進めます", Command, false, "", nullptr},
    {cmd::StepForward12Hours, "１２時間", "シミュレート時刻を１２時間進めます", Command, false, "", nullptr},
    {cmd::StepForward1Day, "１日", "シミュレート時刻を１日進めます", Command, false, "Alt+Shift+Right", nullptr},
    {cmd::StepBack1Minute, "１分", "シミュレート時刻を１分戻します", Command, false, "Ctrl+Shift+Left", nullptr},
    {cmd::StepBack3Minutes, "３分", "シミュレート時刻を３分戻します", Command, false, "", nullptr},
    {cmd::StepBack5Minutes, "５分", "シミュレート時刻を５分戻します", Command, false, "", nullptr},
    {cmd::StepBack10Minutes, "１０分", "シミュレート時刻を１０分戻します", Command, false, "", nullptr},
    {cmd::StepBack1Hour, "１時間", "シミュレート時刻を１時間戻します", Command, false, "Alt+Left", nullptr},
    {cmd::StepBack3Hours, "３時間", "シミュレート時刻を３時間戻します", Command, false, "", nullptr},
    {cmd::StepBack6Hours, "６時間", "シミュレート時刻を６時間戻します", Command, false, "", nullptr},
    {cmd::StepBack12Hours, "１２時間", "シミュレート時刻を１２時間戻します", Command, false, "", nullptr},
    {cmd::StepBack1Day, "１日", "シミュレート時刻を１日戻します", Command, false, "Alt+Shift+Left", nullptr},
    {cmd::PlanetList, "惑星位置の一覧(&P)", "太陽・月・惑星の位置の一覧を表示します", Command, false, "", nullptr},

    // Settings.
    {cmd::SiteDialog, "観測地の設定(&L)...", "観測地の設定", Command, false, "", "観測地の設定"},
    {cmd::SiteEditor, "観測地の編集(&E)", "観測地の一覧を編集します", Command, false, "", nullptr},
    {cmd::DisplayDialog, "画面表示の設定(&D)...", "画面表示の設定", Command, false, "", "画面表示の設定"},
    {cmd::ColorSettings, "色のカスタマイズ(&C)", "色のカスタマイズ", Command, false, "", "色のカスタマイズ"},
    {cmd::CometEditor, "彗星の詳細設定(&C)...", "彗星の軌道要素を編集します", Command, false, "", nullptr},
    {cmd::ToolBarSettings, "ツールバーの設定(&T)...", "ツールバーの設定", Command, false, "", "ツールバーの設定"},
    {cmd::MarkerTargets, "マーカー対象の設定", "マーカーの対象を設定します", Command, false, "", nullptr},

    // File.
    {cmd::SaveBitmap, "表示画面を保存(&S)", "表示画面を保存", Command, false, "Ctrl+S", "表示画面を保存"},
    {cmd::Print, "印刷(&P)", "表示画面の印刷", Command, false, "Ctrl+P", "表示画面の印刷"},
    {cmd::PrintPreview, "印刷プレビューモード(&R)", "印刷プレビューモード", Toggle, true, "", "印刷プレビューモード"},
    {cmd::PrinterSetup, "プリンタの設定(&R)", "プリンタを設定します", Command, false, "", nullptr},
    {cmd::PrintSizes, "印刷時のサイズ調整", "印刷する記号や文字の大きさを調整します", Command, false, "", nullptr},
    {cmd::Exit, "終了(&X)", "Nocturva を終了します", Command, false, "Ctrl+Q", nullptr},

    // Debug.
    {cmd::SkyEditor, "星空エディタ(&E)", "星空に線画を描くエディタを表示します", Command, true, "", nullptr},
    {cmd::BackgroundEditor, "背景エディタ(&H)", "背景の線画を編集します", Command, false, "", nullptr},
    {cmd::UserDrawings, "ユーザー定義線画(&U)", "ユーザー定義線画", Command, false, "", nullptr},
    {cmd::OrbitalElements, "惑星位置計算に軌道要素を使用する", "惑星の位置を平均軌道要素から計算します", Command, true, "",
     nullptr},
    {cmd::SiderealBox, "θ, Tu, Tj", "地方恒星時とユリウス日を表示します", Command, false, "", nullptr},
    {cmd::RunMacro, "マクロの実行(&M)", "マクロファイルを実行します", Command, false, "", nullptr},

    // Help.
    {cmd::HelpContents, "目次(&C)", "ヘルプ目次", Command, false, "F1", "ヘルプ目次"},
    {cmd::HelpSearch, "キーワードで検索(&K)...", "キーワードで検索", Command, false, "", "キーワードで検索"},
    {cmd::HelpUsage, "ヘルプの使い方(&H)", "ヘルプの使い方", Command, false, "", "ヘルプの使い方"},
    {cmd::HomePage, "Nocturva ホームページ(&W)", "Nocturva のホームページを WWW ブラウザで開きます", Command, false, "",
     nullptr},
    {cmd::About, "バージョン情報(&A)...", "バージョン情報", Command, false, "", "バージョン情報"},

    // The context menu's own.
    {cmd::ConstellationHelp, "星座解説", "指した星座の解説を表示します", Command, false, "", nullptr},
    {cmd::DeleteVertex, "頂点の削除(&P)", "指した頂点を削除します", Command, false, "", nullptr},
    {cmd::DeleteSegment, "線分の削除(&L)", "指した線分を削除します", Command, false, "", nullptr},
};

constexpr MenuItem command(int id)
{
    return MenuItem{MenuItem::Command, id};
}
constexpr MenuItem kSep{MenuItem::Separator};
constexpr MenuItem submenu(const char *title, std::span<const MenuItem> items)
{
    return MenuItem{MenuItem::Submenu, 0, title, items};
}

constexpr MenuItem kFileMenu[] = {
    command(cmd::SaveBitmap), kSep,
    command(cmd::Print), command(cmd::PrintPreview), command(cmd::PrinterSetup), command(cmd::PrintSizes), kSep,
    command(cmd::Exit),
};
constexpr MenuItem kDirectionMenu[] = {
    command(cmd::LookEast), command(cmd::LookWest), command(cmd::LookSouth), command(cmd::LookNorth), kSep,
    command(cmd::LookZenith), command(cmd::LookAltitude45), command(cmd::LookHorizon),
};
constexpr MenuItem kViewMenu[] = {
    command(cmd::ZoomIn), command(cmd::ZoomOut), kSep,
    submenu("視線方向(&L)", kDirectionMenu),
    command(cmd::ViewDialog), command(cmd::SearchDialog), kSep,
    command(cmd::BayerNames), command(cmd::ProperNames), command(cmd::ConstellationNames),
    command(cmd::ConstellationLines), command(cmd::DeepSky), command(cmd::SolarSystem), command(cmd::Horizon),
    command(cmd::DirectionMarks), command(cmd::HorizontalGrid), command(cmd::CenterMark), command(cmd::EarthLight),
    command(cmd::RealView), kSep,
    command(cmd::FullScreen), command(cmd::ToolBarWindow), command(cmd::StatusBarWindow),
};
constexpr MenuItem kStepForwardMenu[] = {
    command(cmd::StepForward1Minute), command(cmd::StepForward3Minutes), command(cmd::StepForward5Minutes),
    command(cmd::StepForward10Minutes), command(cmd::StepForward1Hour), command(cmd::StepForward3Hours),
    command(cmd::StepForward6Hours), command(cmd::StepForward12Hours), command(cmd::StepForward1Day),
};
constexpr MenuItem kStepBackMenu[] = {
    command(cmd::StepBack1Minute), command(cmd::StepBack3Minutes), command(cmd::StepBack5Minutes),
    command(cmd::StepBack10Minutes), command(cmd::StepBack1Hour), command(cmd::StepBack3Hours),
    command(cmd::StepBack6Hours), command(cmd::StepBack12Hours), command(cmd::StepBack1Day),
};
constexpr MenuItem kRunMenu[] = {
    command(cmd::RunForward), command(cmd::RunReverse), kSep, command(cmd::AutoRunSettings),
};
constexpr MenuItem kTimeMenu[] = {
    command(cmd::DateTimeDialog), kSep,
    submenu("１ステップ進める", kStepForwardMenu),
    submenu("１ステップ戻す", kStepBackMenu), kSep,
    submenu("連続運転(&A)", kRunMenu), kSep,
    command(cmd::PlanetList),
};
constexpr MenuItem kSettingsMenu[] = {
    command(cmd::SiteDialog), command(cmd::SiteEditor), kSep,
    command(cmd::DisplayDialog), command(cmd::ColorSettings), command(cmd::CometEditor), kSep,
    command(cmd::ToolBarSettings), command(cmd::MarkerTargets),
};
constexpr MenuItem kWindowMenu[] = {
    command(cmd::InfoWindow), command(cmd::TimeController), command(cmd::ViewController),
    command(cmd::SiderealClock),
};
constexpr MenuItem kDebugMenu[] = {
    command(cmd::SkyEditor), command(cmd::BackgroundEditor), command(cmd::UserDrawings), kSep,
    command(cmd::OrbitalElements), command(cmd::SiderealBox), kSep,
    command(cmd::RunMacro),
};
constexpr MenuItem kHelpMenu[] = {
    command(cmd::HelpContents), command(cmd::HelpSearch), command(cmd::HelpUsage), kSep,
    command(cmd::HomePage), kSep,
    command(cmd::About),
};
constexpr MenuItem kMainMenu[] = {
    submenu("ファイル(&F)", kFileMenu),
    submenu("画面(&V)", kViewMenu),
    submenu("時間(&T)", kTimeMenu),
    submenu("設定(&S)", kSettingsMenu),
    submenu("ウィンドウ(&W)", kWindowMenu),
    submenu("デバッグ(&B)", kDebugMenu),
    submenu("ヘルプ(&H)", kHelpMenu),
};

constexpr ContextItem kContextMenu[] = {
    {cmd::FullScreen, nullptr},
    {0, nullptr},
    {cmd::ZoomIn, nullptr},
    {cmd::ZoomOut, nullptr},
    {0, nullptr},
    {cmd::DateTimeDialog, nullptr},
    {cmd::RunForward, "連続運転(&A)..."},
    {cmd::DisplayDialog, nullptr},
};

constexpr int kContextOnly[] = {cmd::ConstellationHelp, cmd::DeleteVertex, cmd::DeleteSegment};

}  // namespace

const char *const kDefaultToolBarList =
    "85,101,102,103,104,19,5,12,10,11,19,105,126,127,136,128,147,19,108,109,,19,1,2,19,99,-1";

std::span<const CommandEntry> commandCatalogue()
{
    return kCatalogue;
}

const CommandEntry *findCommand(int id)
{
    const auto it = std::find_if(std::begin(kCatalogue), std::end(kCatalogue),
                                 [id](const CommandEntry &entry) { return entry.id == id; });
    return it == std::end(kCatalogue) ? nullptr : &*it;
}

CommandKind commandKind(int id)
{
    const CommandEntry *entry = findCommand(id);
    return entry ? entry->kind : CommandKind::Command;
}

bool isToolBarCommand(int id)
{
    const CommandEntry *entry = findCommand(id);
    return entry && entry->toolBarText;
}

// The buttons in the order the tool bar dialog offers them: file and
// time, the view, the windows and settings, the directions, what is drawn,
// help. Exactly the rows above with a tool bar text.
constexpr int kToolBarButtons[] = {
    cmd::SaveBitmap, cmd::Print, cmd::DateTimeDialog, cmd::PrintPreview, cmd::TimeController, cmd::ZoomIn,
    cmd::ZoomOut, cmd::ViewDialog, cmd::ViewController, cmd::DisplayDialog, cmd::SearchDialog, cmd::SiteDialog,
    cmd::AutoRunSettings, cmd::RunForward, cmd::RunReverse, cmd::About, cmd::ToolBarSettings, cmd::LookEast,
    cmd::LookWest, cmd::LookNorth, cmd::LookSouth, cmd::LookZenith, cmd::LookAltitude45, cmd::LookHorizon,
    cmd::HorizontalGrid, cmd::ConstellationNames, cmd::ConstellationLines, cmd::BayerNames, cmd::ProperNames,
    cmd::SolarSystem, cmd::DeepSky, cmd::Horizon, cmd::DirectionMarks, cmd::CenterMark, cmd::RealView,
    cmd::EarthLight, cmd::ColorSettings, cmd::HelpContents, cmd::HelpUsage, cmd::HelpSearch,
};

std::vector<int> toolBarCommands()
{
    return std::vector<int>(std::begin(kToolBarButtons), std::end(kToolBarButtons));
}

std::span<const MenuItem> mainMenu()
{
    return kMainMenu;
}

std::span<const ContextItem> contextMenu()
{
    return kContextMenu;
}

std::span<const int> contextOnlyCommands()
{
    return kContextOnly;
}

}  // namespace nocturva
