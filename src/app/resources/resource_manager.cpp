/*
 * Builds one resident manager for the current World and answers requests for sprites, sounds,
 * materials and colours by name. CreateFrom clones an original and fills the clone's tables from
 * its lists before it is recorded as the instance. The named getters mostly compose a key and pass
 * it to GetSprite, so their patterns have to match the keys that the lists produce. Names are
 * compared in small letters.
 */
#include "app/resources/resource_manager.hpp"

#include "core/text/string_extensions.hpp"
#include "engine/device/log.hpp"
#include "engine/math/random.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/scene/world.hpp"
#include "protocol/cards/shop.hpp"
#include "protocol/modes/quest.hpp"
#include "protocol/table/card_model.hpp"

namespace mg::app {
namespace {

constexpr std::string_view kPlainSkin = "_skin0";

// The flag covers the time when the clone exists but is not yet recorded, and stops its own
// OnAwake from starting another one.
struct Resident {
    Handle<ResourceManager> instance;
    bool isCreating = false;
};

Resident& TheResident() {
    return World::Current().Local<Resident>();
}

// Keys differing only in case are the same: "Coin" after "coin" throws. Throwing shows a clash
// while the tables are built, where plain insertion would keep the first item unnoticed.
template <class Table>
void AddUnique(Table& table, std::string_view name, typename Table::mapped_type item) {
    if (!table.emplace(core::ToLower(name), item).second) {
        throw std::invalid_argument(fmt::format("The resource key \"{}\" is used twice", name));
    }
}

// A missing name is logged and gives an empty value: an empty sprite or clip, or a null material.
// Callers have to be ready for that.
template <class Table>
typename Table::mapped_type Lookup(const Table& table, std::string_view name, std::string_view warning) {
    const std::string key = core::ToLower(name);
    if (const auto found = table.find(key); found != table.end()) return found->second;
    LogWarning("{}{}", warning, key);
    return {};
}

}  // namespace

MG_RECORD(Material, name, color, blend, grey);
MG_COMPONENT(ResourceManager, Component, _sprites, _cardIcons, _heroesIconSprites, _cardTitleSprites, _cardsShirt,
             _deckAvatarSprites, _attackTypeSprites, _unitAvatarsSprites, _zonesPreview, _levels, _leaguesSprite,
             _avatarSprites, _artifactSprites, _localeSprites, _safeSprites, _amplificationSprites, _overrideSprites,
             _colors, _sounds, _materials, _defaultHtmlUiNodes, _animationPool);

// Reads a comma-separated list whose items are a name, or a name with a prefix for its keys.
// "icons* as my_" takes the sprites whose names begin with "icons" and puts "my_" before each
// short name. An item of two words, or of three without "as" in the middle, is refused.
SpriteList SpriteList::Parse(std::string_view text) {
    SpriteList list;
    for (const std::string_view item : SplitList(text, ',')) {
        const auto words = SplitList(item, ' ');
        const bool prefixed = words.size() == 3 && words[1] == "as";
        if (words.size() != 1 && !prefixed) ThrowExpected("SPRITES or SPRITES as PREFIX", item);

        const std::string_view name = words.front();
        const auto sprites = name.ends_with('*') ? Sprite::WithPrefix(name.substr(0, name.size() - 1))
                                                 : std::vector{Sprite::Parse(name)};
        // Catches a pattern with a star that matches nothing; a plain name gives exactly one
        // sprite.
        if (sprites.empty()) ThrowExpected("the beginning of some sprite's name", name);
        for (const Sprite sprite : sprites) {
            list.entries.emplace_back(fmt::format("{}{}", prefixed ? words[2] : "", sprite.ShortName()), sprite);
        }
    }
    return list;
}

// Has no effect if the World already has its manager.
void ResourceManager::Init(const Template& prefab) {
    CreateFrom(prefab.Prototype());
}

// Requires a recorded instance; Exists tells whether there is one.
ResourceManager& ResourceManager::Instance() {
    return *TheResident().instance;
}

bool ResourceManager::Exists() {
    return TheResident().instance != nullptr;
}

void ResourceManager::CreateFrom(const SceneObject& original) {
    Resident& resident = TheResident();
    // The second test matters when the clone wakes during Clone: its OnAwake comes back here
    // before the instance is set.
    if (resident.instance || resident.isCreating) return;

    LogInfo("Creating ResourceManager");
    resident.isCreating = true;
    try {
        // The tables are built before the copy wakes, where a fault in them would only be logged.
        SceneObject& object =
            Clone(original, nullptr, [](SceneObject& copy) { copy.Get<ResourceManager>().BuildTables(); });
        object.name = "[ResourceManager]";
        object.MakeResident();
        // Assigning the whole record also lowers isCreating.
        resident = {.instance = &object.Get<ResourceManager>()};
    } catch (...) {
        // Lowered so that a later call can try again; the error still goes to the caller.
        resident.isCreating = false;
        throw;
    }
}

// Runs for the resident and for a manager placed in a scene. The latter serves as the original if
// no resident exists yet, and then gives way to the copy.
void ResourceManager::OnAwake() {
    LogInfo("ResourceManager->Awake(): {}", fmt::ptr(this));
    CreateFrom(Object());
    // The resident leaves here in both cases: while it is being created nothing is recorded, and
    // afterwards it is the recorded instance itself.
    if (!Exists() || &Instance() == this) return;
    // Nothing of this component is touched after this call.
    Object().DestroyNow();
    LogWarning("ResourceManager shouldn't be in scene. Use ResourceManager.Instance instead.");
}

// Fills the lookup tables from the lists. A key used twice within or across the sprite lists
// throws, which makes the whole creation fail.
void ResourceManager::BuildTables() {
    for (const SpriteList* list :
         {&_sprites, &_cardIcons, &_heroesIconSprites, &_cardTitleSprites, &_cardsShirt, &_deckAvatarSprites,
          &_attackTypeSprites, &_unitAvatarsSprites, &_zonesPreview, &_levels, &_leaguesSprite, &_avatarSprites,
          &_artifactSprites, &_localeSprites, &_safeSprites, &_amplificationSprites}) {
        for (const auto& [key, sprite] : list->entries) {
            AddUnique(_spriteTable, key, sprite);
            // The portrait in the first skin is also the figure's plain one.
            if (key.ends_with(kPlainSkin)) AddUnique(_spriteTable, key.substr(0, key.rfind(kPlainSkin)), sprite);
        }
    }
    // Overrides assign instead of adding, so they may replace a listed sprite, and they have to
    // follow the lists, or AddUnique would throw on the same key. Overriding "units-knight_skin0"
    // leaves "units-knight" with the listed picture.
    for (const auto& [key, sprite] : _overrideSprites) _spriteTable[core::ToLower(key)] = sprite;
    // The folder is not part of the key: "music/theme" is found as "theme", so equal names in two
    // folders clash.
    for (const AudioClip clip : _sounds) AddUnique(_soundTable, core::SubstringAfterLast(clip.Name(), '/'), clip);
    // The table points into _materials, which must not be changed in a way that moves its elements
    // while the table is in use.
    for (const Material& material : _materials) AddUnique(_materialTable, material.name, &material);
}

Sprite ResourceManager::GetSprite(std::string_view name) const {
    return Lookup(_spriteTable, name, "Can`t find sprite with key: ");
}

// An unknown name gives a fully transparent colour without a warning, unlike the table lookups.
Color ResourceManager::GetColor(std::string_view key) const {
    const auto found = _colors.find(core::ToLower(key));
    return found == _colors.end() ? Color{0, 0, 0, 0} : found->second;
}

AudioClip ResourceManager::GetSound(std::string_view name) const {
    return Lookup(_soundTable, name, "Can't find sound with key: ");
}

// The pointer refers to the manager's own record, so the caller must not delete it or keep it
// beyond the manager.
const Material* ResourceManager::GetMaterial(std::string_view name) const {
    return Lookup(_materialTable, name, "Can't find material with key: ");
}

// Class zero has no background: it gives an empty sprite without a lookup, and so without a
// warning.
Sprite ResourceManager::GetAvatarBackground(protocol::card::HeroClass heroClass) const {
    return int(heroClass) == 0 ? Sprite() : GetSprite(fmt::format("collection-{}_bg", heroClass));
}

Sprite ResourceManager::GetLockAvatarBackground() const {
    return GetSprite("collection-lock_bg");
}

Sprite ResourceManager::GetInfoBackground(protocol::card::HeroClass heroClass) const {
    return int(heroClass) == 0 ? Sprite() : GetSprite(fmt::format("info-{}_bg", heroClass));
}

Sprite ResourceManager::GetHeroAbilitySprite(std::string_view heroName) const {
    return GetSprite(fmt::format("{}_ability", heroName));
}

Sprite ResourceManager::GetClassSprite(std::string_view heroName) const {
    return GetSprite(fmt::format("icons-class_symbol_{}", heroName));
}

Sprite ResourceManager::GetDeckAvatarSprite(std::string_view heroName) const {
    return GetSprite(fmt::format("collection-{}_deck_bg", heroName));
}

Sprite ResourceManager::GetCardBackSprite(int id) const {
    return GetSprite(fmt::format("card_back_{}", id));
}

Sprite ResourceManager::GetAttackTypeSprite(bool isMelee) const {
    return GetSprite(fmt::format("icons-{}_icon", isMelee ? "melee" : "range"));
}

Sprite ResourceManager::GetZonePreview(std::string_view zoneName) const {
    return GetSprite(fmt::format("zones-{}_preview", zoneName));
}

// For "Knight" and skin 2 it tries "units-knight_skin2" and then "units-knight", which BuildTables
// may have entered from the first skin. Skin 0 or less goes straight to the plain name. A missing
// skin logs a warning even when the plain picture is found.
Sprite ResourceManager::GetUnitAvatar(std::string_view unitName, int skinNumber) const {
    const Sprite skinned = skinNumber > 0 ? GetSprite(fmt::format("units-{}_skin{}", unitName, skinNumber)) : Sprite();
    return skinned ? skinned : GetSprite(fmt::format("units-{}", unitName));
}

Sprite ResourceManager::GetLeagueIcon(int number) const {
    return GetSprite(fmt::format("leagues-league_{}", number));
}

Sprite ResourceManager::GetUserAvatar(int avatarId) const {
    return GetSprite(fmt::format("avatars-avatar_{}", avatarId));
}

Sprite ResourceManager::GetUserAvatarFrame(int frameId) const {
    return GetSprite(fmt::format("avatar_frames-frame_{}", frameId));
}

// The type's formatted name becomes the end of the key, through the overload below.
Sprite ResourceManager::GetSafeSprite(protocol::shop::SafeType type) const {
    return GetSafeSprite(fmt::format("{}", type));
}

Sprite ResourceManager::GetSafeSprite(std::string_view typeName) const {
    return GetSprite(fmt::format("safe_{}", typeName));
}

Sprite ResourceManager::GetCoinSprite(std::string_view currency) const {
    return GetSprite(fmt::format("coin_{}", currency));
}

Sprite ResourceManager::GetArtifactIcon(const protocol::quest::ArtifactInfo& artifact) const {
    // The server may name an artifact in capitals; its picture goes by the name in small letters.
    return GetSprite("artifacts-" + core::ToLower(artifact.name));
}

Sprite ResourceManager::GetLocaleSprite(std::string_view locale) const {
    return GetSprite(fmt::format("locale-{}", locale));
}

Sprite ResourceManager::GetRandomLevelSprite() const {
    // Reads the list, not the table, so an override does not show here. With no levels, at throws
    // instead of reading outside the list.
    return _levels.entries.at(std::size_t(Random::Current().Range(0, int(_levels.entries.size())))).second;
}

// Steps first and reads afterwards, going round: with three levels, index 2 is followed by 0. The
// place is remembered in _bgIndex, which is why this method is not const. An empty list throws.
Sprite ResourceManager::GetNextLevelSprite() {
    if (++_bgIndex >= _levels.entries.size()) _bgIndex = 0;
    return _levels.entries.at(_bgIndex).second;
}

// Needs _animationPool to be set; the pool provides the object, and the key is passed on as given.
SceneObject& ResourceManager::GetAnimation(std::string_view key, SceneObject& parent) const {
    return _animationPool->AllocateAnimation(key, parent);
}

SceneObject& ResourceManager::getAmplificationIcon(protocol::shop::AmplificationType type, SceneObject& parent) const {
    // Lowered here because GetAnimation, unlike GetSprite, does not change the case of its key.
    return GetAnimation("amplification_" + core::ToStringLower(type), parent);
}

}  // namespace mg::app
