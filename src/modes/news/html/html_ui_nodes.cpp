/*
 * Turns the elements of a news page into scene objects below the layout content. Build walks the
 * document's top-level nodes in order and hands elements to the factory, which looks for the
 * template whose NodeTag equals the element's name, instantiates it there and lets its Init fill
 * it from the attributes or the inner text. A count of nodes and a remaining allowance of
 * characters run along with the walk, and whichever is used up first ends the page and sets the
 * flag that Cut reports.
 */
#include "modes/news/html/html_ui_nodes.hpp"

#include <charconv>

#include "app/resources/resource_manager.hpp"
#include "core/scene/transform_ext.hpp"
#include "engine/device/log.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/render/image.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/text/rich_text.hpp"
#include "engine/text/text.hpp"
#include "engine/widgets/layout.hpp"
#include "ui/kit/avatars.hpp"
#include "ui/kit/server_image.hpp"

namespace mg::modes::html {
namespace {

// Absent, or not a number, is -1.
int Dimension(const HtmlNode& element, std::string_view attribute) {
    return element.GetAttributeValue(attribute, -1);
}

// The element with only the start of its text that holds so many characters, ended by an ellipsis.
HtmlNode Shortened(const HtmlNode& element, std::size_t characters) {
    // A view into the element's own text, so nothing is copied until the result is put together.
    // Trailing spaces and line breaks are dropped so that the ellipsis sits against the last word;
    // if nothing else is left, the ellipsis stands alone.
    std::string_view start(element.innerText.data(), FindRichTextStart(element.innerText, characters).bytes);
    while (!start.empty() && (start.back() == ' ' || start.back() == '\n')) start.remove_suffix(1);
    return {.kind = element.kind,
            .name = element.name,
            .attributes = element.attributes,
            .innerText = std::string(start) + "\u2026"};
}

}  // namespace

MG_COMPONENT(AbstractHtmlUiNode, Component);
MG_COMPONENT(TextHtmlUiNode, AbstractHtmlUiNode, _richText);
MG_COMPONENT(ImageHtmlUiNode, AbstractHtmlUiNode, _image);
MG_COMPONENT(ServerImageHtmlUiNode, AbstractHtmlUiNode, serverImage, imageLoadingStart, imageLoadingComplete);
MG_COMPONENT(AvatarHtmlUiNode, AbstractHtmlUiNode, _userAvatar);
MG_COMPONENT(HtmlUiNodeLayoutBuilder, Component, _layoutContent, _mostNodes, _mostCharacters, _cutNote);

void TextHtmlUiNode::Init(const HtmlNode& element) {
    _richText->SetText(element.innerText);
    LogInfo("{}: {}", Tag, element.innerText);
}

void ImageHtmlUiNode::Init(const HtmlNode& element) {
    const std::string name = element.GetAttributeValue("name", "unknown_image");
    // The sprite must be set first, since the native size is taken from it.
    _image->sprite = app::ResourceManager::Instance().GetSprite(name);
    _image->SetNativeSize();
    LogInfo("{}: imageName={}", NodeTag(), name);
}

void ServerImageHtmlUiNode::Init(const HtmlNode& element) {
    const std::string idText = element.GetAttributeValue("id", "-1");
    std::int64_t imageId = 0;
    const auto [end, error] = std::from_chars(idText.data(), idText.data() + idText.size(), imageId);
    // The whole text must be one number that 32 bits hold. "12px" stops short of the end, an empty
    // text is a parse error, and 3000000000 fits the 64-bit variable but changes when narrowed;
    // each is refused before any event is raised.
    if (error != std::errc{} || end != idText.data() + idText.size() || imageId != std::int32_t(imageId)) {
        LogWarning("{}: imageId invalid", NodeTag());
        return;
    }
    const int width = Dimension(element, "width");
    const int height = Dimension(element, "height");
    LogInfo("{}: imageId={} width={} height={}", NodeTag(), imageId, width, height);
    // Both sides must be given and positive; with only width="608" the height reads as -1 and the
    // object keeps the size it has from its template.
    if (width > 0 && height > 0) serverImage->Object().size = Vec2(float(width), float(height));

    // Raised before the load begins, so that listeners hear the start before the completion even
    // if the callback were to run inside Init.
    imageLoadingStart.Raise();
    serverImage->Init(imageId, [this] { imageLoadingComplete.Raise(); });
}

void AvatarHtmlUiNode::Init(const HtmlNode& element) {
    const int avatarId = element.GetAttributeValue("id", -1);
    const int avatarFrameId = element.GetAttributeValue("frameId", 0);
    _userAvatar->Init(avatarId, avatarFrameId);
    LogInfo("{}: id={} frameId={}", NodeTag(), avatarId, avatarFrameId);
}

AbstractHtmlUiNode* HtmlUiNodeFactory::Create(const HtmlNode& node, SceneObject& parent) const {
    // The first template that matches wins, so the order of the list decides between two with the
    // same tag. Templates without a node component are passed over.
    for (const Template& prefab : _htmlUiNodesPrefabs) {
        const auto* kind = prefab.Prototype().Find<AbstractHtmlUiNode>();
        if (!kind || kind->NodeTag() != node.name) continue;
        auto& created = prefab.Instantiate<AbstractHtmlUiNode>(&parent);
        created.Init(node);
        LogInfo("Created html ui node for node \"{}\": {}", node.name, created.Object().name);
        return &created;
    }
    LogError("Html ui node not found (unknown): {}", node.name);
    return nullptr;
}

const std::set<std::string, std::less<>>& HtmlUiNodeLayoutBuilder::RawTextElements() {
    // Tags such as <b> inside a text element belong to the label's rich text, so the reader must
    // leave them in place.
    static const std::set<std::string, std::less<>> kRaw{std::string(TextHtmlUiNode::Tag)};
    return kRaw;
}

HtmlDocument HtmlUiNodeLayoutBuilder::LoadHtmlDocument(std::string_view htmlText) {
    return HtmlDocument::Load(htmlText, RawTextElements());
}

// The reader stops one element past the limit it is given. With 200, a longer page yields a 201st
// element, and that one is what makes the other Build mark the page as cut. The clamp keeps a
// negative setting from becoming a huge unsigned limit.
void HtmlUiNodeLayoutBuilder::Build(std::string_view htmlText) {
    // What lies past the nodes that are shown is not read.
    Build(HtmlDocument::Load(htmlText, RawTextElements(), std::size_t(std::max(_mostNodes, 0))));
}

void HtmlUiNodeLayoutBuilder::Build(const HtmlDocument& document) {
    core::Clear(*_layoutContent);
    _cut = false;
    int nodes = 0;
    std::size_t room = std::size_t(std::max(_mostCharacters, 0));
    for (const HtmlNode& node : document.ChildNodes()) {
        if (node.IsText()) continue;
        // The count is compared before it is raised: with a limit of 200 the first 200 nodes
        // compare as 0 to 199, and the next one as 200 ends the page. A node for which no template
        // is found counts too.
        if (nodes++ == _mostNodes) {
            _cut = true;
            break;
        }
        if (node.name != TextHtmlUiNode::Tag) {
            Factory().Create(node, *_layoutContent);
            continue;
        }
        // One more than there is room for tells a text that fits from one that does not, reading no further.
        const std::size_t characters = FindRichTextStart(node.innerText, room + 1).characters;
        // With 8000 characters left, a text of 9000 is counted as 8001 and shortened to 8000,
        // while one of exactly 8000 goes in whole and leaves 0. After that an empty text still
        // fits, but any longer one ends the page.
        if (characters > room) {
            Factory().Create(Shortened(node, room), *_layoutContent);
            _cut = true;
            break;
        }
        Factory().Create(node, *_layoutContent);
        // Cannot wrap below zero, since a text with more characters than the room has left the
        // loop above.
        room -= characters;
    }
    if (_cut && _cutNote) _cutNote.Instantiate(&*_layoutContent);
    // The nodes' sizes and places are right in the frame in which they were made.
    RebuildLayout(*_layoutContent);
}

HtmlUiNodeFactory& HtmlUiNodeLayoutBuilder::Factory() {
    // A factory given through SetFactory before the first use keeps the resource manager from
    // being asked at all.
    if (!_htmlUiNodeFactory) _htmlUiNodeFactory.emplace(app::ResourceManager::Instance().DefaultHtmlUiNodes());
    return *_htmlUiNodeFactory;
}

}  // namespace mg::modes::html
