#pragma once

namespace quillon {

// Who makes Quillon and where its web page is. The about window's link and the credit line on
// printed pages both use these.
inline constexpr const char* kMakerName = "Quillon Software";
inline constexpr const char* kMakerWebAddress = "quillon.example";
inline constexpr const char* kMakerWebUrl = "https://quillon.example/";

} // namespace quillon
