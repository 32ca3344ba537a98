// The framework nickname editor: the checks in their order, the sensitive words read as a word list, and the save
// (update, then query, then close) against the station, where a refused update keeps the shared record's name.
#include "PersonalFixture.h"
#include "account/NUV_PersonalInfoData.h"
#include "foundation/NUV_LocalizedText.h"
#include "me/personal/NUV_MeChangeNickNameViewController.h"
#include "platform/core/Json.h"
#include "platform/core/Text.h"
#include "platform/ui/TextField.h"

#include <gtest/gtest.h>

using namespace metest;
using Editor = NUV_MeChangeNickNameViewController;
using platform::Value;

namespace {

// Tests the nickname rules on their own and then the whole save. The rules are called as a static
// function with a small word list, so those cases need no screen and no station. For the save, a
// test builds a user record, hands it to an editor that is pushed on the stack, presses the save
// button and looks at the captured requests, the record and the top of the stack. The test keeps
// its own pointer to the record, which is how it sees when the name changes.
std::string message(const char* key) { return NUV_LocalizedText(key); }

class PersonalNickNameTest : public PersonalFixture {
protected:
    // The number and the fund account are fixed because the save test looks for the same values in
    // the request body. The user id is a parameter because it decides whether the station accepts
    // the update.
    std::shared_ptr<NUV_PersonalInfoData> record(const std::string& name, int64_t userId) {
        return NUV_PersonalInfoData::userRecord(
            Value::dictionary({{"name", name}, {"userId", userId}, {"mobileId", "13933334444"}, {"fundId", "880001"}}));
    }
    std::shared_ptr<Editor> open(const std::shared_ptr<NUV_PersonalInfoData>& data) {
        auto editor =
            std::dynamic_pointer_cast<Editor>(platform::ClassRegistry::create("NUV_MeChangeNickNameViewController"));
        EXPECT_TRUE(editor);
        // The record is set before the push, so the editor already has it when its view is built
        // and the placeholder is chosen.
        editor->setInfoData(data);
        navigation->pushViewController(editor, false);
        platform::RunLoop::main().runOnce();
        return editor;
    }
};

} // namespace

// A check returns the message of the first rule that fails, or nullopt when the name passes.
TEST(PersonalNickNameChecks, TheFirstBrokenRuleGivesTheMessage) {
    // The second word tests the direction of the search: "abcdefg" contains "abcdef" and is
    // refused, while "abc" is only a part of it and passes.
    const std::vector<std::string> words = {"骗子", "abcdef"};
    struct Case {
        std::string name;
        std::optional<std::string> message;
    };
    // Length counts characters, not bytes: these fifteen take 45 bytes in UTF-8 and still pass,
    // and one more character is refused.
    const std::string fifteen = "一二三四五六七八九十一二三四五";
    const std::string tooLong =
        platform::text::format(NUV_LocalizedText("Me_NameLengthTooLong"), int64_t(Editor::kMaxLength));
    for (const auto& c : {
             Case{"", message("Me_NameCanNotEmpty")},
             Case{"ab cd", message("Me_NoSpace")},
             Case{"abc!", message("Me_NickNameContain")},
             Case{fifteen, std::nullopt},
             Case{fifteen + "六", tooLong},
             // Length is tested before the space.
             Case{"abcdefg hijklmno", tooLong},
             Case{"股友_2024", std::nullopt},
             // A word inside a longer name is refused; a fragment of a word is not.
             Case{"大骗子哈", message("Me_SensitiveWord")},
             Case{"abcdefg", message("Me_SensitiveWord")},
             Case{"abc", std::nullopt},
             Case{"骗", std::nullopt},
         }) {
        EXPECT_EQ(Editor::checkNickName(c.name, words), c.message) << c.name;
    }
    // Without words only the other rules apply.
    EXPECT_EQ(Editor::checkNickName("大骗子哈", {}), std::nullopt);
}

TEST_F(PersonalNickNameTest, TheAppsWordFileIsReadAsAListOfWords) {
    const auto words = Editor::sensitiveWords();
    ASSERT_FALSE(words.empty());
    for (const auto& word : words) {
        // An empty word is found in every string, so a blank line read as a word would refuse
        // every nickname.
        EXPECT_FALSE(word.empty());
        // A blank left at either end would become part of the word, and a name containing the bare
        // word would no longer match.
        EXPECT_EQ(word, platform::text::trimming(word));
        // A line break inside a word would mean that two lines of the file were read as one entry.
        EXPECT_EQ(word.find('\n'), std::string::npos);
    }
}

TEST_F(PersonalNickNameTest, APassingNameIsUpdatedThenReadBackThenTheEditorCloses) {
    auto data = record("旧名", 77);
    auto editor = open(data);
    EXPECT_EQ(editor->title(), message("ME_ChangeNickName"));
    // The old name is only a hint. The field itself starts empty, so the user types the whole new
    // name.
    EXPECT_EQ(editor->nickNameTextField()->placeholder(), "旧名");
    EXPECT_EQ(editor->nickNameTextField()->text(), "");

    editor->nickNameTextField()->setText("新名字");
    editor->saveButtonClick();
    // Not the user's name before the server has it.
    EXPECT_EQ(data->NAME, "旧名");
    // The save takes two round trips, and the query is sent only after the update has succeeded.
    // The first settle covers the update, the second the query that follows it.
    settle();
    settle();
    auto updates = at(0).capturedRequests("/api/system/user/info/update");
    ASSERT_EQ(updates.size(), 1u);
    auto body = platform::json::parse(updates[0].body).value();
    EXPECT_EQ(body["name"].asString(), "新名字");
    // The record's own fund account and number travel with the new name.
    EXPECT_EQ(body["fundId"].asString(), "880001");
    EXPECT_EQ(body["mobileId"].asString(), "13933334444");
    EXPECT_EQ(calls("/api/system/user/info/select"), 1u);
    EXPECT_EQ(data->NAME, "新名字");
    EXPECT_NE(navigation->topViewController(), editor);
}

TEST_F(PersonalNickNameTest, ARefusedUpdateKeepsTheNameAndTheEditor) {
    // The station knows no user 0.
    auto data = record("旧名", 0);
    auto editor = open(data);
    editor->nickNameTextField()->setText("新名字");
    editor->saveButtonClick();
    settle();
    EXPECT_EQ(calls("/api/system/user/info/update"), 1u);
    // The refusal ends the chain: no query follows, so the record keeps its name and the editor
    // stays open for another try.
    EXPECT_EQ(calls("/api/system/user/info/select"), 0u);
    EXPECT_EQ(data->NAME, "旧名");
    EXPECT_EQ(navigation->topViewController(), editor);
}

TEST_F(PersonalNickNameTest, AFailedCheckWarnsAndSendsNothing) {
    // A stored name of "未设置" counts as no name, so the field shows the standard hint instead of
    // it. The empty name at the end of this test gets the same treatment.
    auto data = record("未设置", 77);
    auto editor = open(data);
    EXPECT_EQ(editor->nickNameTextField()->placeholder(), Editor::kPlaceholder);
    // Five characters are within the length limit, so it is the space that fails.
    editor->nickNameTextField()->setText("ab cd");
    editor->saveButtonClick();
    auto alert = alertOnScreen();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->tag(), Editor::kWarningAlertTag);
    EXPECT_TRUE(shown(message("Me_NoSpace")));
    pressAlertButton(alert, NUV_AlertView::kSingleButtonTag);
    // Settling first gives a wrongly sent request time to reach the station, so the zero count
    // means something.
    settle();
    EXPECT_EQ(calls("/api/system/user/info/update"), 0u);
    // The rejected text stays in the field, so the user can correct it.
    EXPECT_EQ(editor->nickNameTextField()->text(), "ab cd");
    EXPECT_EQ(navigation->topViewController(), editor);

    auto empty = record("", 77);
    auto second = open(empty);
    EXPECT_EQ(second->nickNameTextField()->placeholder(), Editor::kPlaceholder);
}
