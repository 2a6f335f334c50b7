// Pictures by id: images/<id>.png among the server's data, at the size that they were drawn.
#include <fmt/format.h>

#include <fstream>
#include <iterator>

#include "protocol/account/image.hpp"
#include "server/frame/routes.hpp"
#include "server/services/services.hpp"

namespace mg::server {
namespace {

using namespace protocol::image;

ImageResponse Image(Call& call, const ImageRequest& request) {
    if (const auto given = call.switches.pictures.find(request.imageId); given != call.switches.pictures.end())
        return {.imageData = given->second};

    std::ifstream file(call.content.directory / fmt::format("images/{}.png", request.imageId), std::ios::binary);
    if (!file) throw Refusal(ResultCode::IMAGE_NOT_FOUND, "There is no such picture.");
    return {.imageData = protocol::Bytes(std::istreambuf_iterator<char>(file), {})};
}

// The game brings its own stand-ins.
DefaultImageResponse StandIn(Call&, const DefaultImageRequest& request) {
    return {.imageType = request.imageType};
}

}  // namespace

void AddImageService(Routes& routes) {
    routes.Serve<ImageMessage>("image");
    routes.Add(Image);
    routes.Add(StandIn);
}

}  // namespace mg::server
