#pragma once

namespace hari::progression {

/// The store keys of the player's level, experience and maxima, shared by every component that
/// saves or loads them.
inline constexpr const char* playerLevelKey = "PlayerLevel";
inline constexpr const char* playerExpKey = "PlayerExp";
inline constexpr const char* playerMaxHealthKey = "PlayerMaxHealth";
inline constexpr const char* playerMaxStaminaKey = "PlayerMaxStamina";

} // namespace hari::progression
