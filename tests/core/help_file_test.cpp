// The help file format: topics by context number, links, and the messages
// for files that cannot be shown.
#include "catalogue/CatalogueRecords.h"
#include "common/Cp932.h"
#include "common/HelpFile.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using namespace nocturva;

namespace {

HelpLoadResult parseUtf8(const std::string &utf8)
{
    return parseHelpText(utf8ToCp932(utf8), "TEST.HLP");
}

TEST(HelpFile, TopicsLinesAndLinks)
{
    const HelpLoadResult r = parseUtf8(
        "; notes before the first topic\n"
        "ignored text\n"
        "@@ 0 目次\r\n"
        "  最初の行  \r\n"
        "\n"
        "@> 11 時刻の設定\n"
        "\n\n"
        "@@ 11   シミュレート時刻の設定\n"
        "時刻を設定します。\n");
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_EQ(r.file.topics.size(), 2u);
    const HelpTopic *contents = r.file.find(0);
    ASSERT_NE(contents, nullptr);
    EXPECT_EQ(contents->title, "目次");
    ASSERT_EQ(contents->lines.size(), 3u);  // trailing empty lines dropped
    EXPECT_EQ(contents->lines[0].text, "最初の行");
    EXPECT_EQ(contents->lines[1].text, "");
    EXPECT_EQ(contents->lines[2].kind, HelpLine::Link);
    EXPECT_EQ(contents->lines[2].linkContext, 11);
    EXPECT_EQ(contents->lines[2].text, "時刻の設定");
    const HelpTopic *time = r.file.find(11);
    ASSERT_NE(time, nullptr);
    EXPECT_EQ(time->title, "シミュレート時刻の設定");
    EXPECT_EQ(r.file.find(12), nullptr);
}

TEST(HelpFile, SearchMatchesTitleAndTextIgnoringLatinCase)
{
    const HelpLoadResult r = parseUtf8("@@ 1 Orion\nベテルギウス\n@@ 2 さそり\nアンタレス M4\n@@ 3 こと\nベガ\n");
    ASSERT_TRUE(r.ok) << r.error;
    auto contexts = [&](const char *key) {
        std::vector<int> out;
        for (const HelpTopic *t : r.file.search(key))
            out.push_back(t->context);
        return out;
    };
    EXPECT_EQ(contexts("orion"), std::vector<int>{1});
    EXPECT_EQ(contexts("m4"), std::vector<int>{2});
    EXPECT_EQ(contexts("ベ"), (std::vector<int>{1, 3}));
    EXPECT_TRUE(contexts("  ").empty());
    EXPECT_TRUE(contexts("木星").empty());
}

TEST(HelpFile, BadTextGivesAMessageWithTheLine)
{
    struct Case {
        const char *what;
        std::string bytes;
        const char *expected;  // part of the message
    };
    const std::vector<Case> cases = {
        {"empty", "", "トピックがありません"},
        {"notes only", "; nothing\n", "トピックがありません"},
        {"no number", utf8ToCp932("@@ 目次\n"), "1 行目"},
        {"number glued to title", utf8ToCp932("@@ 12目次\n"), "トピック番号が正しくありません"},
        {"negative", "@@ -1 x\n", "トピック番号が正しくありません"},
        {"too large", "@@ 1234567 x\n", "トピック番号が正しくありません"},
        {"duplicate", "@@ 5 a\n@@ 5 b\n", "2 行目"},
        {"bad link", "@@ 5 a\n@> x\n", "リンク先"},
        {"invalid CP932", "@@ 5 a\nok\n\x82\n", "3 行目"},
        {"lone trail byte", "@@ 5 a\n\xA0\xFD\n", "CP932"},
        {"binary", std::string("@@ 5 a\n\0\0", 10), "テキストファイルではありません"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const HelpLoadResult r = parseHelpText(c.bytes, "TEST.HLP");
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.error.find(c.expected), std::string::npos) << r.error;
    }
}

TEST(HelpFile, MissingAndOversizedFilesAreRefused)
{
    test::TempDir dir;
    HelpLoadResult r = loadHelpFile(dir / "VORU.HLP");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("VORU.HLP が見つかりません"), std::string::npos) << r.error;

    std::string big = "@@ 0 x\n";
    big.resize(kMaxHelpFileBytes + 1, 'a');
    dir.write("BIG.HLP", big);
    r = loadHelpFile(dir / "BIG.HLP");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("大きすぎる"), std::string::npos) << r.error;

    dir.write("OK.HLP", utf8ToCp932("@@ 7 七\n本文\n"));
    r = loadHelpFile(dir / "OK.HLP");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.file.find(7)->lines.at(0).text, "本文");
}

// The shipped files: the contents, every dialog's help context, and one
// commentary for each constellation, titled with its Japanese name.
TEST(HelpFile, ShippedFilesHaveEveryTopicTheProgramOpens)
{
    const HelpLoadResult voru = loadHelpFile(std::filesystem::path(NOCTURVA_TEST_DATA_DIR) / "VORU.HLP");
    ASSERT_TRUE(voru.ok) << voru.error;
    for (int context : {0, 1, 2, 5, 11, 16, 17, 31, 32, 42, 55, 59, 60, 61, 67, 68, 79}) {
        SCOPED_TRACE(context);
        const HelpTopic *topic = voru.file.find(context);
        ASSERT_NE(topic, nullptr);
        EXPECT_FALSE(topic->lines.empty());
    }
    for (const HelpTopic &topic : voru.file.topics) {
        for (const HelpLine &line : topic.lines) {
            if (line.kind == HelpLine::Link) {
                EXPECT_NE(voru.file.find(line.linkContext), nullptr) << topic.context << " → " << line.linkContext;
            }
        }
    }

    // The double click below the filled horizon: both behaviours of the
    // automatic switch are told; and what a waiting macro expects.
    const auto topicText = [&](int context) {
        std::string text;
        if (const HelpTopic *topic = voru.file.find(context))
            for (const HelpLine &line : topic->lines)
                text += line.text + "\n";
        return text;
    };
    const std::string mouse = topicText(2);
    for (const char *piece : {"自動切り替え", "たずねずに", "たずねます", "［いいえ］なら何も変わりません"})
        EXPECT_NE(mouse.find(piece), std::string::npos) << piece;
    const std::string macro = topicText(5);
    for (const char *piece : {"Pause", "何かキーを押します", "ステータスバー"})
        EXPECT_NE(macro.find(piece), std::string::npos) << piece;

    const HelpLoadResult seiza = loadHelpFile(std::filesystem::path(NOCTURVA_TEST_DATA_DIR) / "SEIZAHLP.HLP");
    ASSERT_TRUE(seiza.ok) << seiza.error;
    const std::string names = [] {
        std::ifstream in(std::filesystem::path(NOCTURVA_TEST_DATA_DIR) / "SIZNAME.DAT", std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }();
    constexpr std::size_t kRecordBytes = sizeof(ConstellationRecord);
    ASSERT_EQ(names.size(), 88 * kRecordBytes);
    for (int n = 1; n <= 88; ++n) {
        SCOPED_TRACE(n);
        const HelpTopic *topic = seiza.file.find(n);
        ASSERT_NE(topic, nullptr);
        const std::string field = names.substr((n - 1) * kRecordBytes, sizeof ConstellationRecord::japaneseName);
        const std::string japanese = cp932ToUtf8(field.substr(0, field.find('\0')));
        EXPECT_NE(topic->title.find(japanese + "座"), std::string::npos) << topic->title;
        std::size_t chars = 0;
        for (const HelpLine &line : topic->lines)
            chars += line.text.size();
        EXPECT_GT(chars, 150u);  // a real commentary, not a stub
    }
}

}  // namespace
