// The pieces that a news page is built of: one node template for each kind of top-level element that the page may
// hold, a factory that picks among them by the element's name, and the builder that lays a page's nodes out.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/template.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"
#include "modes/news/html/html_document.hpp"

namespace mg::inline engine {
class Image;
class Text;
}  // namespace mg::inline engine

namespace mg::ui {
class ServerImage;
class UserAvatar;
}  // namespace mg::ui

namespace mg::modes::html {

// On the root of a node template.
class AbstractHtmlUiNode : public Component {
public:
    // The element's name that it stands for.
    virtual std::string_view NodeTag() const = 0;
    virtual void Init(const HtmlNode& element) = 0;
};

// A block of the label's own rich text, as the page wrote it.
class TextHtmlUiNode : public AbstractHtmlUiNode {
public:
    static constexpr std::string_view Tag = "text";

    std::string_view NodeTag() const override { return Tag; }
    void Init(const HtmlNode& element) override;

private:
    Handle<Text> _richText;
};

// One of the game's own sprites, at its own size.
class ImageHtmlUiNode : public AbstractHtmlUiNode {
public:
    std::string_view NodeTag() const override { return "image"; }
    void Init(const HtmlNode& element) override;

private:
    Handle<Image> _image;
};

// A picture that the server keeps, by id, optionally at a size of its own.
class ServerImageHtmlUiNode : public AbstractHtmlUiNode {
public:
    std::string_view NodeTag() const override { return "server-image"; }
    void Init(const HtmlNode& element) override;

    Handle<ui::ServerImage> serverImage;
    Event<> imageLoadingStart;
    Event<> imageLoadingComplete;
};

// A player's avatar in its frame.
class AvatarHtmlUiNode : public AbstractHtmlUiNode {
public:
    std::string_view NodeTag() const override { return "avatar"; }
    void Init(const HtmlNode& element) override;

private:
    Handle<ui::UserAvatar> _userAvatar;
};

class HtmlUiNodeFactory {
public:
    explicit HtmlUiNodeFactory(std::vector<Template> htmlUiNodesPrefabs)
        : _htmlUiNodesPrefabs(std::move(htmlUiNodesPrefabs)) {}

    // Null, and logged, for an element that no template stands for.
    AbstractHtmlUiNode* Create(const HtmlNode& node, SceneObject& parent) const;

private:
    std::vector<Template> _htmlUiNodesPrefabs;
};

// On the news window: it replaces the nodes below its layout content by those of a page. However long the page that
// the server sends, it builds no more than a page can show: past so many nodes, or so many characters of text in all,
// the page ends there, its last text with an ellipsis, and the note that says so follows.
class HtmlUiNodeLayoutBuilder : public Component {
public:
    // Elements whose content the reader leaves as it is.
    static const std::set<std::string, std::less<>>& RawTextElements();

    void Build(std::string_view htmlText);
    static HtmlDocument LoadHtmlDocument(std::string_view htmlText);
    void Build(const HtmlDocument& document);

    // Made on first use from the resource manager's list, unless set.
    HtmlUiNodeFactory& Factory();
    void SetFactory(HtmlUiNodeFactory factory) { _htmlUiNodeFactory = std::move(factory); }

    // Whether the page last built had more than it shows.
    bool Cut() const { return _cut; }

private:
    Handle<SceneObject> _layoutContent;
    std::optional<HtmlUiNodeFactory> _htmlUiNodeFactory;
    int _mostNodes = 200;
    int _mostCharacters = 20000;
    Template _cutNote;  // put after the last node of a page that was cut
    bool _cut = false;
};

}  // namespace mg::modes::html
