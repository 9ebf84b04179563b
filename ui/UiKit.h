#pragma once
// Builds the framework's own windows in code, in the look of the game
// screens: white rounded panels, ink text, accent and green buttons, a dim
// layer behind popups. Used when a view has no template of its own.

#include <functional>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace uikit {

inline constexpr engine::Color kPanel{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr engine::Color kInk{0x22 / 255.0f, 0x22 / 255.0f, 0x3B / 255.0f, 1.0f};
inline constexpr engine::Color kMutedInk{0x8D / 255.0f, 0x99 / 255.0f, 0xAE / 255.0f, 1.0f};
inline constexpr engine::Color kAccent{1.0f, 0xB4 / 255.0f, 0.0f, 1.0f};
inline constexpr engine::Color kGreen{0.0f, 0x9E / 255.0f, 0x73 / 255.0f, 1.0f};
inline constexpr engine::Color kAlert{0xE4 / 255.0f, 0x57 / 255.0f, 0x2E / 255.0f, 1.0f};
inline constexpr engine::Color kDim{0.0f, 0.0f, 0.0f, 0.55f};

// A full-size child that stretches over its parent.
engine::GameObject& Stretched(engine::GameObject& parent, const std::string& name);
// A full-screen dim layer that also swallows clicks.
engine::GameObject& Dim(engine::GameObject& parent);
// A rounded panel of the given size, centred, offset by `position`.
engine::GameObject& Panel(engine::GameObject& parent, const std::string& name, engine::Vector2 size,
                          engine::Vector2 position = {0, 0}, engine::Color color = kPanel, float radius = 28);
engine::Text& Label(engine::GameObject& parent, const std::string& name, const std::string& text, int size,
                    engine::Vector2 boxSize, engine::Vector2 position, engine::Color color = kInk,
                    bool bold = false);
engine::Button& MakeButton(engine::GameObject& parent, const std::string& name, const std::string& text,
                           engine::Vector2 size, engine::Vector2 position, engine::Color color = kAccent);
// The round close button at the panel's top-right corner.
engine::Button& CloseButton(engine::GameObject& panel);

}  // namespace uikit
