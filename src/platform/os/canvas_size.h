#pragma once
// The canvas every scene is laid out on, in pixels: a portrait phone screen. The window and the off-screen
// picture show it scaled to their own pixels; the device's screen size starts from it.

namespace velmora {

inline constexpr int kCanvasWidth = 1080;
inline constexpr int kCanvasHeight = 1920;

}  // namespace velmora
