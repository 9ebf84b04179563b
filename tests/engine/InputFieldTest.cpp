// Text fields: focus by tap and loss of focus by a tap elsewhere, typing,
// composition, editing keys, paste, content types and the character limit,
// and the platform's text-input requests.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/input/TextInput.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace enginetest {
namespace {

using engine::EditKey;
using engine::InputField;

// The null platform with its text-input requests recorded and a clipboard.
class TextPlatform final : public engine::IPlatform {
 public:
  // The log is the fixture's vector, held by reference, so it has to outlive the engine that owns
  // this platform.
  explicit TextPlatform(std::vector<std::string>& log) : m_log(log) {}
  void PollEvents(engine::IPlatformEvents& events) override { m_inner->PollEvents(events); }
  engine::IRenderer& Renderer() override { return m_inner->Renderer(); }
  engine::IAudio& Audio() override { return m_inner->Audio(); }
  // Fractions are cut off so that the tests can compare a request as plain text, such as "start
  // 160,260 400x80".
  void StartTextInput(const engine::Rect& r) override {
    m_log.push_back("start " + std::to_string(static_cast<int>(r.x)) + "," +
                    std::to_string(static_cast<int>(r.y)) + " " + std::to_string(static_cast<int>(r.width)) +
                    "x" + std::to_string(static_cast<int>(r.height)));
  }
  void StopTextInput() override { m_log.push_back("stop"); }
  std::string ClipboardText() override { return clipboard; }
  std::string clipboard;

 private:
  std::vector<std::string>& m_log;
  std::unique_ptr<engine::IPlatform> m_inner = engine::CreateNullPlatform();
};

// Creates its own engine so that it can pass in the recording platform. Two fields stand one above
// the other, which lets a case move the focus between them.
class InputFieldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto platform = std::make_unique<TextPlatform>(requests);
    // Taken before the move hands ownership to the engine. It stays valid until TearDown resets
    // the engine.
    platformPtr = platform.get();
    m_engine = engine::Engine::Create(engine::EngineConfig::ForTests(0.1f), std::move(platform));
    ASSERT_TRUE(m_engine);
    field = &MakeField("Mail", 360, 300);
    other = &MakeField("Confirm", 360, 500);
    // Only this field reports into the two lists; edits of the other one leave them unchanged.
    field->onValueChanged.Connect([this](const std::string& t) { changes.push_back(t); });
    field->onEndEdit.Connect([this](const std::string& t) { ends.push_back(t); });
  }
  void TearDown() override { m_engine.reset(); }

  InputField& MakeField(const std::string& name, float x, float y) {
    engine::GameObject& o = m_engine->Root().AddChild(name);
    auto& rt = o.Transform();
    // Anchored to the root's top left with a centred pivot, and y negated, so (x, y) is the
    // field's centre in screen space with y down. At (360, 300) a field covers x 160 to 560 and y
    // 260 to 340.
    rt.anchorMin = rt.anchorMax = {0, 1};
    rt.pivot = {0.5f, 0.5f};
    rt.sizeDelta = {400, 80};
    rt.anchoredPosition = {x, -y};
    o.AddComponent<engine::Image>();
    auto& text = o.AddChild("Text").AddComponent<engine::Text>();
    auto& placeholder = o.AddChild("Placeholder").AddComponent<engine::Text>();
    auto& f = o.AddComponent<InputField>();
    // The field is given the Text components of its two children, so these are created before it.
    f.SetTextComponent(&text);
    f.SetPlaceholderComponent(&placeholder);
    f.SetPlaceholder("Your e-mail");
    return f;
  }
  engine::TextInput& Keys() { return m_engine->GetTextInput(); }
  void Tap(float x, float y) { m_engine->Input().InjectClick(x, y); }
  // Reads what is drawn, which can include the caret bar and an unfinished composition. GetText on
  // the field returns only the committed text.
  const std::string& Shown(InputField& f) {
    return f.GetGameObject().Find("Text")->GetComponent<engine::Text>()->GetText();
  }

  std::vector<std::string> requests, changes, ends;
  TextPlatform* platformPtr = nullptr;
  std::unique_ptr<engine::Engine> m_engine;
  InputField* field = nullptr;
  InputField* other = nullptr;
};

TEST_F(InputFieldTest, TapFocusesAndAsksForTextInputAtTheFieldTapElsewhereEndsTheEdit) {
  Keys().InjectText("lost");  // no field has focus: dropped
  EXPECT_EQ(field->GetText(), "");
  Tap(360, 300);
  EXPECT_TRUE(field->IsFocused());
  // The request carries the field's rectangle on screen: 360 - 200 = 160 and 300 - 40 = 260.
  EXPECT_EQ(requests, std::vector<std::string>{"start 160,260 400x80"});
  Keys().InjectText("a@b.c");
  EXPECT_EQ(field->GetText(), "a@b.c");
  Tap(360, 500);  // the other field takes the focus
  EXPECT_FALSE(field->IsFocused());
  EXPECT_TRUE(other->IsFocused());
  // Losing the focus to another field ends the edit and reports its final text once.
  EXPECT_EQ(ends, std::vector<std::string>{"a@b.c"});
  Tap(20, 1200);  // nothing there
  EXPECT_FALSE(other->IsFocused());
  EXPECT_EQ(requests.back(), "stop");
  Keys().InjectText("x");
  EXPECT_EQ(other->GetText(), "");
}

TEST_F(InputFieldTest, CaretMovesAndEditingKeysWorkAroundIt) {
  Tap(360, 300);
  Keys().InjectText("acd");
  Keys().InjectKey(EditKey::Left);
  Keys().InjectKey(EditKey::Left);
  // The caret stood at 3 after "acd", and two steps left bring it to 1, so the letter lands
  // between a and c and the caret moves on to 2.
  Keys().InjectText("b");
  EXPECT_EQ(field->GetText(), "abcd");
  EXPECT_EQ(field->CaretPosition(), 2);
  EXPECT_EQ(Shown(*field), "ab|cd");
  // Removes the c after the caret, leaving "abd".
  Keys().InjectKey(EditKey::Delete);
  Keys().InjectKey(EditKey::Home);
  Keys().InjectKey(EditKey::Backspace);  // nothing before the caret
  Keys().InjectKey(EditKey::End);
  Keys().InjectKey(EditKey::Backspace);
  EXPECT_EQ(field->GetText(), "ab");
  // The Backspace at the start removed nothing and therefore reported nothing.
  EXPECT_EQ(changes, (std::vector<std::string>{"acd", "abcd", "abd", "ab"}));  // one per edit
  Keys().InjectKey(EditKey::Enter);
  EXPECT_FALSE(field->IsFocused());
  // Without focus the caret bar is no longer drawn.
  EXPECT_EQ(Shown(*field), "ab");
}

TEST_F(InputFieldTest, CompositionShowsAtTheCaretUntilCommittedAndMultiByteTextCountsCodePoints) {
  Tap(360, 300);
  Keys().InjectText("邮");
  Keys().InjectComposition("xiang");
  // A composition is only displayed and does not belong to the text until it is committed.
  EXPECT_EQ(field->GetText(), "邮");
  EXPECT_EQ(Shown(*field), "邮xiang|");
  // Committed text takes the place of the composition, so none of "xiang" remains.
  Keys().InjectText("箱");
  EXPECT_EQ(field->GetText(), "邮箱");
  Keys().InjectKey(EditKey::Backspace);
  EXPECT_EQ(field->GetText(), "邮");  // a whole character, not a byte
}

TEST_F(InputFieldTest, ContentTypesAndTheLimitFilterTypingPastingAndSetText) {
  struct Case {
    const char* name;
    InputField::ContentType type;
    // Counted in code points; 0 means no limit, as the longer results with 0 show.
    int limit;
    std::string typed;
    std::string expected;
  };
  const Case cases[] = {
      {"digits drop letters and spaces", InputField::ContentType::IntegerNumber, 0, "12 a3", "123"},
      {"mail drops spaces and a second @", InputField::ContentType::EmailAddress, 0, "me @x@y.com",
       "me@xy.com"},
      {"mail drops non-ASCII", InputField::ContentType::EmailAddress, 0, "jö@x.de", "j@x.de"},
      {"limit in code points", InputField::ContentType::Standard, 3, "码码码码", "码码码"},
      {"line breaks and control characters", InputField::ContentType::Standard, 0, "a\nb\tc", "abc"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The field is emptied before the new type and limit are set, so nothing from the previous
    // case can mix with this one.
    field->SetText("");
    field->SetContentType(c.type);
    field->SetCharacterLimit(c.limit);
    Tap(360, 300);
    // The text arrives through the clipboard and a Paste key, not letter by letter.
    platformPtr->clipboard = c.typed;
    Keys().InjectKey(EditKey::Paste);
    EXPECT_EQ(field->GetText(), c.expected);
    // Text set by code has to pass the same filter, with the same result as pasting.
    field->SetText(c.typed);
    EXPECT_EQ(field->GetText(), c.expected);
    // Ends the edit, so the next case's tap starts a new one with its own type and limit.
    Keys().InjectKey(EditKey::Enter);
  }
}

TEST_F(InputFieldTest, PlaceholderShowsOnlyWhileEmptyAndADisabledFieldTakesNoFocus) {
  auto* placeholder = field->GetGameObject().Find("Placeholder");
  EXPECT_TRUE(placeholder->ActiveSelf());
  // The placeholder follows the text even when code changes it and the field has no focus.
  field->SetText("x");
  EXPECT_FALSE(placeholder->ActiveSelf());
  field->SetText("");
  EXPECT_TRUE(placeholder->ActiveSelf());
  field->SetInteractable(false);
  Tap(360, 300);
  EXPECT_FALSE(field->IsFocused());
  field->SetInteractable(true);
  Tap(360, 300);
  field->GetGameObject().SetActive(false);  // hiding ends the edit
  EXPECT_FALSE(field->IsFocused());
  // The keyboard side has to let go of the field as well, or later keys would still be sent to a
  // hidden one.
  EXPECT_EQ(Keys().Focused(), nullptr);
}

}  // namespace
}  // namespace enginetest
