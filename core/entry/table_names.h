#pragma once

#include <array>

// Fixed words shared by the card table and the lobby.
namespace entry {

// Combination keys of a play condition.
inline constexpr const char* kComboBo = "BO";
inline constexpr const char* kComboBo2 = "BO2";
inline constexpr const char* kComboSanh = "SANH";
inline constexpr const char* kComboSanh2 = "SANH2";
inline constexpr const char* kComboTu = "TU";
inline constexpr const char* kCombo3Dt = "3DT";
inline constexpr const char* kCombo4Dt = "4DT";
inline constexpr std::array<const char*, 7> kCombinations = {
    kComboBo, kComboBo2, kComboSanh, kComboSanh2, kComboTu, kCombo3Dt, kCombo4Dt};

// The words that open a condition naming cards: the play must hold them, or be exactly them.
inline constexpr const char* kMatchInclude = "include";
inline constexpr const char* kMatchExactly = "exactly";

// The table's sound names, indexed by the voice category (0 to 9).
inline constexpr std::array<const char*, 10> kTableSounds = {
    "Action_may_man", "An_phat", "Bi_ca_lang_phat", "Bi_phat_2nguoi", "Thang",
    "Thang_dac_biet", "Thua",    "Thua_dac_biet",   "Thuc_giuc",      "Vao_ban"};

}  // namespace entry
