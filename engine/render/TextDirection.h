#pragma once
// Which way a text runs, so the text renderer can shape right-to-left
// scripts (Arabic, Hebrew) with their joined letter forms in reading order.

#include <string>
#include <string_view>

namespace engine {

enum class TextDirection { LeftToRight, RightToLeft };

// Right-to-left when the text holds an Arabic or Hebrew letter; invalid
// UTF-8 bytes are skipped.
[[nodiscard]] TextDirection DetectTextDirection(std::string_view utf8);

// The ISO 15924 script code to shape the text with: "Arab", "Hebr", or
// "Zzzz" (unknown: the shaper guesses from the text).
[[nodiscard]] const char* ShapingScript(std::string_view utf8);

// The shaper lays a right-to-left text out as one reversed run, which would
// also reverse numbers and Latin words inside it ("10" shown as "01"). This
// pre-reverses each run of ASCII letters and digits (with the . , : / % - that
// join them) so they come out in reading order. Other texts come back as they are.
[[nodiscard]] std::string ForRightToLeftShaping(std::string_view utf8);

}  // namespace engine
