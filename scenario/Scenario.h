#pragma once
// The game database of one scenario: the title that keys its scrambled
// files, the captions, the names of the script functions that replace
// built-in screens, a hundred terms, music and sound names, the font face,
// sixteen colours, the gauge refill rates, six combat numbers and the
// thirteen record tables. Built once at start-up from the scenario data file
// and never changed or written afterwards.

#include <cstdint>

#include "foundation/core/CString.h"
#include "scenario/ChipRecords.h"
#include "scenario/CharaData.h"
#include "scenario/CustomaryValues.h"
#include "scenario/ItemData.h"
#include "scenario/MagicData.h"
#include "scenario/ScenarioTable.h"
#include "scenario/SmallRecords.h"

class CFileStream;

class CScenario {
 public:
  // Reads the file from the version word on; the title before it is read by
  // the caller. Throws CVersionErrorHandler for a newer file (after its
  // message). A read that fails part-way leaves IsComplete() false.
  explicit CScenario(CFileStream& stream);
  ~CScenario();
  CScenario(const CScenario&) = delete;
  CScenario& operator=(const CScenario&) = delete;

  // Whether every item of the file could be read.
  bool IsComplete() const { return m_Complete; }
  // Resolves every id reference of every table (lists A excepted).
  void ResolveLinks();
  CNamedNode* TableHead(ScenarioTable table) const;

  // Terms. Each reads g_Scenario and gives "" while no scenario is open.
  static const char* Term(int index);
  static const char* GetTermItem() { return Term(0); }
  static const char* GetTermMagic() { return Term(1); }
  static const char* GetTermEquip() { return Term(2); }
  static const char* GetTermSkill() { return Term(3); }
  static const char* GetTermStatus() { return Term(4); }
  static const char* GetTermParty() { return Term(5); }
  static const char* GetTermMapView() { return Term(6); }
  static const char* GetTermSystem() { return Term(7); }
  static const char* GetTermCancel() { return Term(8); }
  static const char* GetTermLevel() { return Term(9); }
  static const char* GetTermExp() { return Term(10); }
  static const char* GetTermActionGauge() { return Term(11); }
  static const char* GetTermLifeGauge() { return Term(12); }
  static const char* GetTermMagicGauge() { return Term(13); }
  static const char* GetTermAttack() { return Term(14); }
  static const char* GetTermDefense() { return Term(15); }
  static const char* GetTermMagicPower() { return Term(16); }
  static const char* GetTermMagicDefense() { return Term(17); }
  static const char* GetTermGroup() { return Term(18); }
  static const char* GetTermAttribute() { return Term(19); }
  static const char* GetTermCondition() { return Term(20); }
  static const char* GetTermWeight() { return Term(21); }
  static const char* GetTermBagLoad() { return Term(22); }
  static const char* GetTermMoney() { return Term(23); }
  static const char* GetTermMoneyUnit() { return Term(24); }
  static const char* GetTermSkillRank() { return Term(25); }
  static const char* GetTermItemKind() { return Term(26); }
  static const char* GetTermWeapon() { return Term(27); }
  static const char* GetTermArmor() { return Term(28); }
  static const char* GetTermAccessory() { return Term(29); }
  static const char* GetTermConsumable() { return Term(30); }
  static const char* GetTermMagicBook() { return Term(31); }
  static const char* GetTermSkillBook() { return Term(32); }
  static const char* GetTermMagicTool() { return Term(33); }
  static const char* GetTermEquipSlot() { return Term(34); }
  static const char* GetTermGaugeCapacity() { return Term(35); }
  static const char* GetTermRangedWeapon() { return Term(36); }
  static const char* GetTermMinRange() { return Term(37); }
  static const char* GetTermMaxRange() { return Term(38); }
  static const char* GetTermUsedCategory() { return Term(39); }
  static const char* GetTermItemCategory() { return Term(40); }
  static const char* GetTermModifiers() { return Term(41); }
  static const char* GetTermMagicKind() { return Term(42); }
  static const char* GetTermAreaAttackMagic() { return Term(43); }
  static const char* GetTermSingleAttackMagic() { return Term(44); }
  static const char* GetTermAreaSupportMagic() { return Term(45); }
  static const char* GetTermHealMagic() { return Term(46); }
  static const char* GetTermSummonMagic() { return Term(47); }
  static const char* GetTermAngle() { return Term(48); }
  static const char* GetTermTargetSide() { return Term(49); }
  static const char* GetTermCount() { return Term(50); }
  static const char* GetTermRecoveryPower() { return Term(51); }
  static const char* GetTermRangeFactor() { return Term(52); }
  static const char* GetTermDuration() { return Term(54); }
  static const char* GetTermBoxLoad() { return Term(55); }
  static const char* GetTermBoxMoney() { return Term(56); }
  static const char* GetTermSpeed() { return Term(57); }
  static const char* GetTermHitRate() { return Term(58); }
  static const char* GetTermMagicHitRate() { return Term(59); }
  static const char* GetTermCritical() { return Term(60); }
  static const char* GetTermKillCount() { return Term(61); }
  static const char* GetTermKnockedOut() { return Term(62); }
  static const char* GetTermDetails() { return Term(63); }
  static const char* GetTermUseItem() { return Term(64); }
  static const char* GetTermUseMagic() { return Term(65); }
  static const char* GetTermKnockedOutCount() { return Term(66); }
  static const char* GetTermAttach() { return Term(67); }
  static const char* GetTermLoadGame() { return Term(68); }
  static const char* GetTermSaveGame() { return Term(69); }
  static const char* GetTermBackToTitle() { return Term(70); }
  static const char* GetTermQuit() { return Term(71); }
  static const char* GetTermOptions() { return Term(72); }
  static const char* GetTermNewGame() { return Term(73); }
  static const char* GetTermScenarioInfo() { return Term(74); }
  static const char* GetTermShortcut() { return Term(75); }

  // Colours, 0x00RRGGBB; 0 while no scenario is open.
  static std::uint32_t Color(int index);
  static std::uint32_t GetColorKey() { return Color(0); }
  static std::uint32_t GetTextColor() { return Color(1); }
  static std::uint32_t GetColorCurrentChara() { return Color(2); }
  static std::uint32_t GetColorEnough() { return Color(3); }
  static std::uint32_t GetColorLacking() { return Color(4); }
  static std::uint32_t GetColorEquipped() { return Color(5); }
  static std::uint32_t GetColorTextShadow() { return Color(6); }
  static std::uint32_t GetColorDamage() { return Color(7); }
  static std::uint32_t GetColorRecovery() { return Color(9); }
  static std::uint32_t GetColorMagicRecovery() { return Color(10); }
  static std::uint32_t GetColorMoneyGain() { return Color(12); }
  static std::uint32_t GetColorKnockedOut() { return Color(13); }
  static std::uint32_t GetColorMapViewShade() { return Color(14); }
  static std::uint32_t GetColorFps() { return Color(15); }

  // Gauge refill per frame.
  static float RegenRate(int index);
  static float GetActionRegenStill() { return RegenRate(0); }
  static float GetActionRegenMove() { return RegenRate(1); }
  static float GetActionRegenDash() { return RegenRate(2); }
  static float GetMagicRegenStill() { return RegenRate(3); }
  static float GetMagicRegenMove() { return RegenRate(4); }
  static float GetMagicRegenDash() { return RegenRate(5); }

  // Combat numbers (#2 to #4 are read from m_Numbers directly).
  static int Number(int index);
  static int GetUnarmedCriticalRate() { return Number(0); }
  static int GetCriticalDamageRate() { return Number(1); }
  static int GetReachDistance() { return Number(5); }

  CString m_KeyTitle;
  CString m_FilePath;
  CString m_Caption;
  CString m_Info1;
  CString m_Info2;
  CString m_StartMap;
  CString m_TitleFunction;
  CString m_GameOverFunction;
  CString m_MenuCommandLabel;
  CString m_MenuCommandFunction;
  CInt m_SaveSlots;
  CString m_Terms[kTermCount];
  CString m_TitleMusic;
  CString m_GameOverMusic;
  CString m_SystemSounds[kSystemSoundCount];
  CString m_FontName;
  std::uint32_t m_Colors[kColorCount] = {};
  CFloat m_RegenRates[kRegenRateCount];
  CInt m_Numbers[kCombatNumberCount];

  // The table words as read; nothing consults them.
  std::uint32_t m_TableWords[kScenarioTableCount] = {};
  CAttributeData* m_Attributes = nullptr;
  CDisorderData* m_Disorders = nullptr;
  CMagicData* m_Magic = nullptr;
  CItemCategoryData* m_ItemCategories = nullptr;
  CEquipSlotData* m_EquipSlots = nullptr;
  CItemData* m_Items = nullptr;
  CSkillData* m_Skills = nullptr;
  CGroupData* m_Groups = nullptr;
  CCharaData* m_Charas = nullptr;
  CSurfaceData* m_SurfaceListA = nullptr;
  CSurfaceData* m_Surfaces = nullptr;
  CObjectData* m_ObjectListA = nullptr;
  CObjectData* m_Objects = nullptr;

 private:
  bool ReadHeader(CFileStream& stream);
  bool ReadTables(CFileStream& stream);

  bool m_Complete = false;
};

// The open scenario; null until OpenScenario succeeds.
extern CScenario* g_Scenario;

// The system sounds and the two musics, each handed to the sound layer
// without waiting (sounds) or looping (music).
void PlayConfirmSound();
void PlayCancelSound();
void PlayMenuSound();
void PlayCursorSound();
void PlayLevelUpSound();
void PlayMissSound();
void PlayTitleMusic();
void PlayGameOverMusic();
