// Temporary: bodies still being written.
#include "engine/platform/IPlatform.h"
#include "engine/resources/Resources.h"
#include "engine/templates/TemplateFields.h"
#include "engine/templates/TemplateLoader.h"
#include "engine/templates/TemplateRegistry.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Popup.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

#include <nlohmann/json.hpp>

namespace engine {
// The pointer is empty, so the caller has to test it before use.
std::unique_ptr<IPlatform> CreateNullPlatform() { return nullptr; }
// Failure is reported twice: a null pointer and a text in `error`. The configuration is not read.
std::unique_ptr<IPlatform> CreateSdlPlatform(const EngineConfig&, std::string& error) { error = "todo"; return nullptr; }
// The root is stored without being checked or opened, and the lookups below answer without
// consulting it.
Resources::Resources(std::string root) : m_root(std::move(root)) {}
// The braces make an empty optional, not an empty string, so the caller sees "nothing found".
// LoadText, LoadBytes and LoadJson answer the same way.
std::optional<std::string> Resources::Resolve(std::string_view, const std::vector<std::string>&) const { return {}; }
bool Resources::Exists(std::string_view) const { return false; }
std::optional<std::string> Resources::LoadText(std::string_view) const { return {}; }
std::optional<std::string> Resources::LoadBytes(std::string_view) const { return {}; }
std::optional<nlohmann::json> Resources::LoadJson(std::string_view) const { return {}; }
std::shared_ptr<ITexture> Resources::LoadTexture(std::string_view, int, int) { return nullptr; }
// The mapping is not recorded, so FontFile returns an empty string for a mapped name too.
void Resources::MapFont(std::string, std::string) {}
std::string Resources::FontFile(std::string_view) const { return {}; }
TemplateFields::TemplateFields(const nlohmann::json& f, GameObject& s, GameObject& r, std::string_view src) : m_fields(f), m_self(s), m_root(r), m_source(src) {}
// Agrees with the getters that follow: each field counts as absent and the caller's fallback comes
// back, so Int with a fallback of 7 returns 7.
bool TemplateFields::Has(std::string_view) const { return false; }
bool TemplateFields::Bool(std::string_view, bool f) const { return f; }
int TemplateFields::Int(std::string_view, int f) const { return f; }
float TemplateFields::Float(std::string_view, float f) const { return f; }
// Copies the fallback into a string of its own, so the result does not depend on the lifetime of
// the viewed text.
std::string TemplateFields::String(std::string_view, std::string_view f) const { return std::string(f); }
Color TemplateFields::ColorValue(std::string_view, Color f) const { return f; }
Vector2 TemplateFields::Vec2(std::string_view, Vector2 f) const { return f; }
// There is no fallback parameter for lists, so they come back empty and a loop over them runs zero
// times.
std::vector<std::string> TemplateFields::Strings(std::string_view) const { return {}; }
std::vector<float> TemplateFields::Floats(std::string_view) const { return {}; }
GameObject* TemplateFields::Object(std::string_view) const { return nullptr; }
void TemplateFields::Warn(std::string_view, std::string_view) const {}
// Has to stay above the constructor and destructor: a member that owns a Cache through a
// unique_ptr can only be destroyed where the type is complete.
struct TemplateLoader::Cache {};
TemplateLoader::TemplateLoader(Resources& r) : m_resources(r) {}
TemplateLoader::~TemplateLoader() = default;
// The GameObject passed in is left unchanged, and the null result must be tested before use.
GameObject* TemplateLoader::Instantiate(std::string_view, GameObject&) { return nullptr; }
std::unique_ptr<GameObject> TemplateLoader::Load(std::string_view) { return nullptr; }
std::unique_ptr<GameObject> TemplateLoader::LoadFromText(std::string_view, std::string_view) { return nullptr; }
std::unique_ptr<GameObject> TemplateLoader::Build(const nlohmann::json&, std::string_view) { return nullptr; }
bool TemplateLoader::Exists(std::string_view) const { return false; }
void TemplateLoader::ClearCache() {}
// The factory is dropped, and the rest of the registry agrees with that: right after a call
// IsRegistered is false, Create returns null and Names is empty.
void TemplateRegistry::RegisterFactory(std::string, Factory) {}
bool TemplateRegistry::IsRegistered(std::string_view) { return false; }
Component* TemplateRegistry::Create(std::string_view, GameObject&) { return nullptr; }
std::vector<std::string> TemplateRegistry::Names() { return {}; }
void TemplateRegistry::RegisterBuiltins() {}
// Linear for each ease: 0.25 gives 0.25. Nothing is clamped, so 1.5 gives 1.5.
float Evaluate(Ease, float t) { return t; }
namespace detail { struct TweenCore {}; }
// The setters return the handle itself so that calls can be chained; the arguments are dropped and
// the handle stays as it was.
TweenHandle& TweenHandle::SetEase(Ease) { return *this; }
TweenHandle& TweenHandle::SetDelay(float) { return *this; }
TweenHandle& TweenHandle::SetLoops(int, LoopMode) { return *this; }
TweenHandle& TweenHandle::SetUnscaled(bool) { return *this; }
TweenHandle& TweenHandle::From(float) { return *this; }
TweenHandle& TweenHandle::From(Vector2) { return *this; }
TweenHandle& TweenHandle::From(Color) { return *this; }
// The callback is taken by value and destroyed on return together with its captures. It is not
// run, so no step may wait for it.
TweenHandle& TweenHandle::OnComplete(std::function<void()>) { return *this; }
TweenHandle& TweenHandle::OnUpdate(std::function<void()>) { return *this; }
void TweenHandle::Kill(bool) {}
void TweenHandle::Pause() {}
void TweenHandle::Play() {}
// Together with a Duration of 0 this makes a handle look finished from the start.
bool TweenHandle::IsActive() const { return false; }
float TweenHandle::Duration() const { return 0; }
// Sequence calls chain like those of TweenHandle; the tween passed in is not scheduled.
Sequence& Sequence::Append(TweenHandle) { return *this; }
Sequence& Sequence::Join(TweenHandle) { return *this; }
Sequence& Sequence::Insert(float, TweenHandle) { return *this; }
Sequence& Sequence::AppendInterval(float) { return *this; }
Sequence& Sequence::AppendCallback(std::function<void()>) { return *this; }
Sequence& Sequence::SetLoops(int, LoopMode) { return *this; }
Sequence& Sequence::SetDelay(float) { return *this; }
Sequence& Sequence::OnComplete(std::function<void()>) { return *this; }
TweenRunner::TweenRunner() = default;
TweenRunner::~TweenRunner() = default;
// Returns a default handle and leaves the object alone: the end value is not applied, not even for
// a duration of zero. The same holds for the calls down to GraphicFadeTo.
TweenHandle TweenRunner::MoveTo(GameObject&, Vector2, float) { return {}; }
TweenHandle TweenRunner::MoveXTo(GameObject&, float, float) { return {}; }
TweenHandle TweenRunner::MoveYTo(GameObject&, float, float) { return {}; }
TweenHandle TweenRunner::ScaleTo(GameObject&, Vector2, float) { return {}; }
TweenHandle TweenRunner::RotateTo(GameObject&, float, float) { return {}; }
TweenHandle TweenRunner::SizeTo(GameObject&, Vector2, float) { return {}; }
TweenHandle TweenRunner::FadeTo(GameObject&, float, float) { return {}; }
TweenHandle TweenRunner::ColorTo(GameObject&, Color, float) { return {}; }
TweenHandle TweenRunner::GraphicFadeTo(GameObject&, float, float) { return {}; }
// Neither the getter nor the setter is called, so the animated value keeps what it had.
TweenHandle TweenRunner::Value(GameObject*, std::function<float()>, std::function<void(float)>, float, float) { return {}; }
Sequence TweenRunner::CreateSequence(GameObject*) { return {}; }
void TweenRunner::Kill(const GameObject&, bool) {}
void TweenRunner::KillAll() {}
// Zero matches the start calls, which add nothing; a loop that waits for the count to reach zero
// ends at once.
std::size_t TweenRunner::ActiveCount() const { return 0; }
std::size_t TweenRunner::CountFor(const GameObject&) const { return 0; }
void TweenRunner::Update(float, float) {}
// These return a plain pointer instead of a handle, so a null must be tested before use. The
// finish callback is not invoked.
Tween* Tween::StartTween(GameObject&, TweenType, TweenStyle, float, float, std::int64_t, LoopType, FinishCallback, bool, bool) { return nullptr; }
Tween* Tween::StartColourTween(GameObject&, TweenType, TweenStyle, Color, Color, std::int64_t, LoopType, FinishCallback) { return nullptr; }
Tween* Tween::PositionX(GameObject&, TweenStyle, float, float, std::int64_t, LoopType, FinishCallback) { return nullptr; }
Tween* Tween::PositionY(GameObject&, TweenStyle, float, float, std::int64_t, LoopType, FinishCallback) { return nullptr; }
Tween* Tween::ScaleX(GameObject&, TweenStyle, float, float, std::int64_t, LoopType, FinishCallback) { return nullptr; }
Tween* Tween::ScaleY(GameObject&, TweenStyle, float, float, std::int64_t, LoopType, FinishCallback) { return nullptr; }
Tween* Tween::RotateZ(GameObject&, TweenStyle, float, float, std::int64_t, LoopType, FinishCallback) { return nullptr; }
Tween* Tween::Width(GameObject&, TweenStyle, float, float, std::int64_t, LoopType, FinishCallback) { return nullptr; }
Tween* Tween::Height(GameObject&, TweenStyle, float, float, std::int64_t, LoopType, FinishCallback) { return nullptr; }
Tween* Tween::CanvasGroupAlpha(GameObject&, TweenStyle, float, float, std::int64_t, LoopType, FinishCallback) { return nullptr; }
Tween* Tween::Colour(GameObject&, TweenStyle, Color, Color, std::int64_t, LoopType, FinishCallback) { return nullptr; }
// Consistent with StartTween: no tween is on record for the object, so Stop and StopAll have
// nothing to do.
Tween* Tween::Find(const GameObject&, TweenType) { return nullptr; }
void Tween::Stop(GameObject&, TweenType) {}
void Tween::StopAll(GameObject&) {}
// The style is ignored and t comes back unchanged, as in the free Evaluate above.
float Tween::Evaluate(TweenStyle, float t) { return t; }
void Tween::Update() {}
void Popup::SetDisplay(bool, bool, bool) {}
void Popup::ReadFields(const TemplateFields&) {}
void Popup::Awake() {}
void Graphic::ReadFields(const TemplateFields&) {}
Vector2 Image::SpriteSize() { return {}; }
// Only the name is stored; nothing is loaded here, and SpriteSize does not depend on it.
void Image::SetSprite(std::string p) { m_sprite = std::move(p); }
void Image::SetNativeSize() {}
void Image::ReadFields(const TemplateFields&) {}
void Image::Render(RenderContext&) {}
// Off from construction on; code that wants a text to be a raycast target has to set the flag
// afterwards.
Text::Text() { raycastTarget = false; }
// The text setters only store their value and trigger no measuring; PreferredSize gives the same
// answer whatever they hold.
void Text::SetText(std::string t) { m_text = std::move(t); }
void Text::SetFont(std::string f) { m_font = std::move(f); }
void Text::SetFontSize(int s) { m_fontSize = s; }
void Text::SetWrap(bool w) { m_wrap = w; }
// Both limits are overwritten even when `on` is false, so pass the old sizes again to keep them.
void Text::SetBestFit(bool on, int a, int b) { m_bestFit = on; m_minSize = a; m_maxSize = b; }
Vector2 Text::PreferredSize() { return {}; }
void Text::ReadFields(const TemplateFields&) {}
void Text::Render(RenderContext&) {}
void CanvasGroup::ReadFields(const TemplateFields&) {}
void Button::SetInteractable(bool on) { m_interactable = on; }
// Depends on the button's own flag alone; no parent or group is asked.
bool Button::IsClickable() const { return m_interactable; }
void Button::ReadFields(const TemplateFields&) {}
void Button::Awake() {}
void Button::OnDisable() {}
// Press and release record nothing, so the click handler below works without an earlier press.
void Button::OnPointerDown(PointerEventData&) {}
void Button::OnPointerUp(PointerEventData&) {}
void Button::OnPointerClick(PointerEventData&) { onClick.Invoke(); }
// Draws nothing and changes no state in the context, so RenderAfterChildren has nothing to
// restore.
void Mask::Render(RenderContext&) {}
void Mask::RenderAfterChildren(RenderContext&) {}
void LayoutGroup::ReadFields(const TemplateFields&) {}
void LayoutGroup::Place(GameObject&, float, float, float, float) {}
// Neither fills nor clears the vector, so pass an empty one to get an empty result.
void LayoutGroup::ActiveChildren(std::vector<GameObject*>&) const {}
void HorizontalOrVerticalLayoutGroup::ReadFields(const TemplateFields&) {}
void HorizontalOrVerticalLayoutGroup::OnLayout() {}
// Zero in both places whatever the child count, so a caller must not divide by either number.
std::pair<int, int> GridLayoutGroup::GridShape(int) const { return {0, 0}; }
void GridLayoutGroup::ReadFields(const TemplateFields&) {}
void GridLayoutGroup::OnLayout() {}
// Setting a position is not remembered: this returns the same default before and after the setters
// below.
Vector2 ScrollRect::NormalizedPosition() const { return {}; }
void ScrollRect::SetNormalizedPosition(Vector2) {}
void ScrollRect::SetVerticalNormalizedPosition(float) {}
void ScrollRect::SetHorizontalNormalizedPosition(float) {}
void ScrollRect::ReadFields(const TemplateFields&) {}
void ScrollRect::Update() {}
void ScrollRect::OnLayout() {}
void ScrollRect::OnBeginDrag(PointerEventData&) {}
void ScrollRect::OnDrag(PointerEventData&) {}
void ScrollRect::OnEndDrag(PointerEventData&) {}
}  // namespace engine
