// Finds the game's small art by keys that are built from what the server names: "units-knight_skin1", "safe_rare".
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/sprite.hpp"
#include "engine/assets/template.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/math/color.hpp"
#include "engine/render/blend.hpp"
#include "engine/scene/component.hpp"
#include "protocol/cards/shop_fwd.hpp"
#include "protocol/modes/quest_fwd.hpp"
#include "protocol/table/card_model_fwd.hpp"

namespace mg::app {

// Sprites with their keys. "spells/*" lists a folder by short names; "units/* as units-" puts a prefix before them.
struct SpriteList {
    std::vector<std::pair<std::string, Sprite>> entries;

    static SpriteList Parse(std::string_view text);
};

// How a picture is put on the screen.
struct Material {
    std::string name;
    Color color;
    Blend blend = Blend::Normal;
    bool grey = false;
};

// The pool of animated interface items, which lives above this folder.
class IAnimationPool {
public:
    virtual ~IAnimationPool() = default;
    // Throws for a key without a template.
    virtual SceneObject& AllocateAnimation(std::string_view key, SceneObject& parent) = 0;
    virtual bool HasAnimation(std::string_view key) = 0;
};

// Keys may be in any letter case. A missing sprite, sound or material is empty, with a warning.
class ResourceManager : public Component {
public:
    // Makes the run's one manager, unless there is one.
    static void Init(const Template& prefab);
    // Throws before Init.
    static ResourceManager& Instance();
    static bool Exists();

    Sprite GetSprite(std::string_view name) const;
    // Clear black if there is none.
    Color GetColor(std::string_view key) const;
    AudioClip GetSound(std::string_view name) const;
    const Material* GetMaterial(std::string_view name) const;

    Sprite GetAvatarBackground(protocol::card::HeroClass heroClass) const;
    Sprite GetLockAvatarBackground() const;
    Sprite GetInfoBackground(protocol::card::HeroClass heroClass) const;
    Sprite GetHeroAbilitySprite(std::string_view heroName) const;
    Sprite GetClassSprite(std::string_view heroName) const;
    Sprite GetDeckAvatarSprite(std::string_view heroName) const;
    Sprite GetCardBackSprite(int id) const;
    Sprite GetAttackTypeSprite(bool isMelee) const;
    Sprite GetZonePreview(std::string_view zoneName) const;
    // Of a unit or a hero; the plain one if the skin has none.
    Sprite GetUnitAvatar(std::string_view unitName, int skinNumber = 0) const;
    Sprite GetLeagueIcon(int number) const;
    Sprite GetUserAvatar(int avatarId) const;
    Sprite GetUserAvatarFrame(int frameId) const;
    Sprite GetSafeSprite(protocol::shop::SafeType type) const;
    Sprite GetSafeSprite(std::string_view typeName) const;
    Sprite GetCoinSprite(std::string_view currency) const;
    Sprite GetArtifactIcon(const protocol::quest::ArtifactInfo& artifact) const;
    Sprite GetLocaleSprite(std::string_view locale) const;

    Sprite GetRandomLevelSprite() const;
    Sprite GetNextLevelSprite();

    SceneObject& GetAnimation(std::string_view key, SceneObject& parent) const;
    bool HasAnimation(std::string_view key) const { return _animationPool && _animationPool->HasAnimation(key); }
    SceneObject& getAmplificationIcon(protocol::shop::AmplificationType type, SceneObject& parent) const;
    IAnimationPool& AnimationPool() const { return *_animationPool; }
    const std::vector<Template>& DefaultHtmlUiNodes() const { return _defaultHtmlUiNodes; }

private:
    template <class T>
    using Table = std::map<std::string, T, std::less<>>;

    static void CreateFrom(const SceneObject& original);
    void OnAwake() override;
    void BuildTables();

    SpriteList _sprites, _cardIcons, _heroesIconSprites, _cardTitleSprites, _cardsShirt, _deckAvatarSprites,
        _attackTypeSprites, _unitAvatarsSprites, _zonesPreview, _levels, _leaguesSprite, _avatarSprites,
        _artifactSprites, _localeSprites, _safeSprites, _amplificationSprites;
    Table<Sprite> _overrideSprites;
    Table<Color> _colors;  // keyed in lower case
    std::vector<AudioClip> _sounds;
    std::vector<Material> _materials;
    std::vector<Template> _defaultHtmlUiNodes;
    Handle<IAnimationPool> _animationPool;

    Table<Sprite> _spriteTable;
    Table<AudioClip> _soundTable;
    Table<const Material*> _materialTable;
    std::size_t _bgIndex = 0;
};

}  // namespace mg::app
