// A world on a display without a window, with ways to read the picture.
#pragma once

#include <ostream>

#include "engine/render/camera.hpp"
#include "engine/render/display.hpp"
#include "engine/world_fixture.hpp"

namespace mg {

inline namespace engine {
inline void PrintTo(const Pixel& pixel, std::ostream* out) {
    *out << fmt::format("#{:02x}{:02x}{:02x}{:02x}", pixel.r, pixel.g, pixel.b, pixel.a);
}
}  // namespace engine

constexpr Pixel kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255};
constexpr Pixel kBackground{0x14, 0x10, 0x1f, 255};

MATCHER_P(IsNear, wanted, "") {
    const auto near = [](int a, int b) { return std::abs(a - b) <= 3; };
    return near(arg.r, wanted.r) && near(arg.g, wanted.g) && near(arg.b, wanted.b) && near(arg.a, wanted.a);
}

class ScreenTest : public WorldTest {
protected:
    void Shoot() { shot = display.Screenshot(); }
    Pixel At(Vec2 worldPoint) const {
        const glm::ivec2 point = Camera::Current().WorldToWindow(worldPoint);
        return shot.At(point.x, point.y);
    }
    // The box in the world around all pixels that are not the background.
    Rect Ink() const {
        Rect ink{Vec2(1e6f), Vec2(-1e6f)};
        for (int y = 0; y < shot.Size().y; ++y) {
            for (int x = 0; x < shot.Size().x; ++x) {
                if (shot.At(x, y) == kBackground) continue;
                const Vec2 point = Camera::Current().WindowToWorld(Vec2(x, y) + 0.5f);
                ink = ink.Union({point, point});
            }
        }
        return ink;
    }

    Display display{{.size = {480, 270}, .headless = true}};
    Bitmap shot;
};

}  // namespace mg
