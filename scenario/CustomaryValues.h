#pragma once
// The wordings, colours and file names that a scenario customarily holds.
// The player takes every one of them from the scenario file; these are what
// the project's writer puts there by default, and term #75 of an older file
// is replaced by its customary wording when the file is read.

#include <cstdint>

inline constexpr int kTermCount = 100;
inline constexpr int kColorCount = 16;
inline constexpr int kSystemSoundCount = 6;
inline constexpr int kRegenRateCount = 6;
inline constexpr int kCombatNumberCount = 6;

// Terms #76 to #99 are reserved and empty.
inline constexpr const char* kCustomaryTerms[kTermCount] = {
    "アイテム", "魔法", "装備", "スキル", "ステータス", "パーティー", "地図", "システム", "キャンセル", "レベル",
    "経験値", "AP", "HP", "MP", "通常攻撃力", "通常防御力", "魔法攻撃力", "魔法防御力", "所属勢力", "属性",
    "状態", "アイテム容量", "所持品", "所持金", "ゴールド", "スキルレベル", "用途", "武器", "防具", "弾薬",
    "薬", "魔法書", "技術書", "呪符", "装備箇所", "AP容量", "飛び道具", "最小射程", "最大射程", "弾薬クラス",
    "分類", "特殊効果", "種別", "範囲攻撃", "単体攻撃", "範囲回復", "単体回復", "召喚", "射角", "対象",
    "数量", "魔法回復力", "射程延長係数", "レベル係数", "寿命", "在庫", "預金額", "歩行速度", "攻撃命中率", "魔法命中率",
    "クリティカル", "殺害数", "行動不能", "詳細", "使う", "唱える", "死亡回数", "装填", "ロード", "セーブ",
    "タイトルに戻る", "ゲーム終了", "オプション", "ニューゲーム", "クレジット", "ホットキー", "", "", "", "",
    "", "", "", "", "", "", "", "", "", "",
    "", "", "", "", "", "", "", "", "", "",
};

inline constexpr int kTermShortcut = 75;

inline constexpr std::uint32_t kCustomaryColors[kColorCount] = {
    0xFF00FF, 0xFFFFFF, 0xFF8080, 0x80FF80, 0xFF8080, 0x808080, 0x000000, 0xFF8080,
    0xFF80FF, 0x80FF80, 0x8080FF, 0xFFFFFF, 0xFFFF80, 0xC0C0C0, 0xFF0000, 0xFFFFFF,
};

inline constexpr const char* kCustomarySystemSounds[kSystemSoundCount] = {
    "Enter.wav", "Cancel.wav", "Command.wav", "Select.wav", "LevelUp.wav", "Miss.wav",
};
inline constexpr const char* kCustomaryTitleMusic = "Title.mid";
inline constexpr const char* kCustomaryGameOverMusic = "Gameover.mid";

// The file format version this program writes and reads as current.
inline constexpr int kCurrentFileVersion = 201;
