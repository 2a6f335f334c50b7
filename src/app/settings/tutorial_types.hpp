// The tutorials and their steps. The numbers are stored in the settings, so members are only ever added at the end.
#pragma once

namespace mg::app {

// The position is the stored number: Battle is 0 and TrainCard is 3.
enum class TutorialType { Battle, Adventure, Deck, TrainCard };

// EnumExtensions stores a step as its position and turns it back by the same number.
// BattleWelcomeWithNick is 2; a member put in front of it would make a saved 2 mean the new step,
// and shift all that follow.
enum class TutorialCommandType {
    BattleWelcomeCommander,
    BattleEnterNickDialog,
    BattleWelcomeWithNick,
    BattleShowLeader,
    BattleShowUnits,
    BattleShowStats,
    BattleShowAbility,
    BattleShowGolemAbility,
    BattleChooseUnitForAttack,
    BattleWaitUnitIsPreparedForAttack,
    BattleChooseTargetForAttack,
    BattleWaitForEndOfAttack,
    BattleEndTurn,
    BattleShowHeroAbility,
    BattleShowHeroMana,
    BattleShowHeroAbilityCost,
    BattleUseHeroAbility,
    BattleChooseBufUnitForAttack,
    BattleChooseTargetForAttackBuff,
    // A member of its own, so that a saved step tells the two ends of turn apart: BattleEndTurn is
    // 12 and this is 19.
    BattleEndTurn2,
    BattleCardsInterview,
    BattleCardsExplain,
    BattleCardsSelectCard,
    BattleShowCardMana,
    BattleShowCardDescription,
    BattleUseCard,
    BattleFinishTutorialYourself,
    WaitForTutorialResult,
    BattleSafeReadyToOpen,
    BattleSafeNewUnit,
    BattleSafeNarratorJoinToSquad,

    // The groups share one numbering that runs on across the blank lines: the last step above is
    // 30 and this is 31.
    EnterAdventure,
    EnterAdventureZone,
    EnterAdventureBattle,
    AdventureBattleEnergyExplain,
    AdventureBattleCostExplain,
    AdventureHowToGetUnitExplain,
    StartAdventureBattle,
    AdventureBattleStartMessage1,
    AdventureBattleStartMessage2,
    ThreeMovesForFirstMovingPlayerInFirstRound,
    FourMovesForSecondMovingPlayerInFirstRound,
    AutoMoveExplain,
    WaitForAdventureWin,
    WaitForSafeWindowOpen,

    DeckEnterHeroesAndCards,
    DeckHeroesAndCardsInterview,
    DeckChooseMusketeerToUpgrade,
    DeckUpgradeMusketeerInfo,
    DeckUpgradeMusketeer,
    DeckUpgradeMusketeerClose,
    DeckOpenDeckConstructor,
    DeckChooseSlotWithRocketMan,
    DeckPressChange,
    DeckChooseUnitMusketeer,
    DeckChangeUnit,
    DeckGoToBattle,

    TrainCardEnterStore,
    TrainCardChooseUnitToTrain,
    TrainCardTrainUnit,
    TrainCardCostIncreaseInfo,
    TrainCardLastWisdomWords,

    // Has the number 62 and must keep it, so a new step goes after None, not before it.
    None,
};

}  // namespace mg::app
