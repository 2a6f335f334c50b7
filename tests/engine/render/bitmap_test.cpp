/*
 * Checks decoding from memory and the contents of new bitmaps. The fixture makes its encoded
 * samples on the spot, by writing a picture to a temporary folder and reading the bytes back, so
 * no sample files are needed; Decode() yields an empty optional for bytes it refuses.
 */
#include "engine/render/bitmap.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "engine/render/screen_fixture.hpp"
#include "engine/temporary_folder.hpp"

namespace mg {
namespace {

std::optional<Bitmap> Decode(std::string_view bytes) {
    return Bitmap::Decode({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
}

class Pictures : public testing::Test {
protected:
    std::string Png(const Bitmap& bitmap) {
        bitmap.SavePng(folder / "picture.png");
        return folder.Read("picture.png");
    }
    std::string BlueJpeg(int width) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, 8, 24, SDL_PIXELFORMAT_RGB24);
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 255));
        IMG_SaveJPG(surface, (folder / "picture.jpg").c_str(), 95);
        SDL_FreeSurface(surface);
        return folder.Read("picture.jpg");
    }

    test::TemporaryFolder folder;
};

TEST_F(Pictures, PngAndJpegAreReadFromMemory) {
    const Pixel faintRed{128, 0, 0, 128};
    const Bitmap png = Decode(Png(Bitmap({3, 2}, faintRed))).value();
    EXPECT_EQ(png.Size(), glm::ivec2(3, 2));
    EXPECT_EQ(png.At(2, 1), faintRed);
    // JPEG is lossy, so the colour need only be near, while the PNG pixel must match exactly.
    EXPECT_THAT(Decode(BlueJpeg(16)).value().At(15, 7), IsNear(kBlue));
}

TEST_F(Pictures, DamagedForeignAndOversizedOnesAreRefused) {
    const std::string png = Png(Bitmap({64, 64}, kRed));
    // In turn: nothing, a foreign format, two files cut short, one picture a single pixel too high
    // and one a single pixel too wide.
    for (const std::string& bytes :
         {std::string(), std::string("GIF89a and so on, and so forth"), png.substr(0, png.size() / 2),
          BlueJpeg(16).substr(0, 30), Png(Bitmap({1, Bitmap::kMaxSide + 1})), BlueJpeg(Bitmap::kMaxSide + 1)}) {
        EXPECT_FALSE(Decode(bytes)) << bytes.size();
    }
}

TEST(Bitmap, AClearOneIsClearWhereverItsMemoryWasBefore) {
    // Small pictures come from memory that others freed, large ones from the system.
    for (const glm::ivec2 size : {glm::ivec2(7, 5), glm::ivec2(64, 64), glm::ivec2(1024, 600)}) {
        for (int round = 0; round < 3; ++round) {
            std::vector<Bitmap> red(4, Bitmap(size, kRed));
            EXPECT_EQ(red.back().At(size.x - 1, size.y - 1), kRed);
            // Frees four red pictures just before the clear one is made, so that it may well be
            // given memory still holding red.
            red.clear();
            const Bitmap clear(size);
            const Bitmap copy = clear;
            EXPECT_TRUE(std::ranges::all_of(clear.Pixels(), [](Pixel pixel) { return pixel == Pixel{}; })) << size.x;
            EXPECT_TRUE(std::ranges::equal(copy.Pixels(), clear.Pixels()));
        }
    }
}

}  // namespace
}  // namespace mg
