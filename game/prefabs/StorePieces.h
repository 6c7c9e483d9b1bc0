#pragma once
// Sizes and names shared by the store's panel and its cells, in canvas units.

namespace game::ui_look {

inline constexpr const char* STORE_CELL_PREFAB = "UI/StoreCell";
inline constexpr const char* STORE_PAGE_PREFAB = "UI/StorePage";
inline constexpr const char* STORE_PAGE_DOT_PREFAB = "UI/StorePageDot";
inline constexpr float STORE_CELL = 300.0f;         // a cell is square
inline constexpr float STORE_CELL_SPACING = 30.0f;  // between two cells of a page
inline constexpr int STORE_COLUMNS = 3;             // cells per row; three rows make a page
inline constexpr float STORE_PAGE = STORE_CELL * STORE_COLUMNS + STORE_CELL_SPACING * (STORE_COLUMNS - 1) + 40.0f;

}  // namespace game::ui_look
