#pragma once
// Takes hold of a lobby menu's objects and widgets when the lobby starts: by name or path ("a/b")
// below the menu's root, hidden ones included. A name that is missing, or that matches two objects
// below the root, is a data error naming the scene, the root and the paths (the run stops with exit
// status 2 at the end of the frame) and leaves its field empty, which every menu treats as nothing to do.
//
// A menu lists its fields once, as a table of member and object name:
//
//   const LobbyField<LobbyStoreMenu> kFields[] = {
//       {&LobbyStoreMenu::m_objStoreTabBuyGold, "m_objStoreTabBuyGold"},
//       {&LobbyStoreMenu::m_ibBuyGoldTab, "ib_storeGold"},
//   };
//   void LobbyStoreMenu::Bind(LobbyBinder& binder) { binder.Bind(*this, kFields); }
#include "platform/engine/Ref.h"

#include <span>
#include <string_view>
#include <variant>

namespace mg {
class Button;
class GameObject;
class Grid;
class Label;
class ScrollView;
class Slider;
class Sprite;
class TextInput;
class Toggle;
class ToggleGroup;
}  // namespace mg

// One bound field of a menu: a Ref to an object or to a widget of one of the kit's types.
template <class Menu>
struct LobbyField {
    std::variant<mg::Ref<mg::GameObject> Menu::*, mg::Ref<mg::Button> Menu::*, mg::Ref<mg::Label> Menu::*,
                 mg::Ref<mg::Sprite> Menu::*, mg::Ref<mg::Slider> Menu::*, mg::Ref<mg::Toggle> Menu::*,
                 mg::Ref<mg::ToggleGroup> Menu::*, mg::Ref<mg::TextInput> Menu::*, mg::Ref<mg::ScrollView> Menu::*,
                 mg::Ref<mg::Grid> Menu::*>
        field;
    const char* strPath;
};

class LobbyBinder {
public:
    explicit LobbyBinder(mg::GameObject& root) : m_Root(root) {}

    mg::GameObject& Root() const { return m_Root; }

    void Bind(mg::Ref<mg::GameObject>& field, std::string_view path);
    void Bind(mg::Ref<mg::Button>& field, std::string_view path);
    void Bind(mg::Ref<mg::Label>& field, std::string_view path);
    void Bind(mg::Ref<mg::Sprite>& field, std::string_view path);
    void Bind(mg::Ref<mg::Slider>& field, std::string_view path);
    void Bind(mg::Ref<mg::Toggle>& field, std::string_view path);
    void Bind(mg::Ref<mg::ToggleGroup>& field, std::string_view path);
    void Bind(mg::Ref<mg::TextInput>& field, std::string_view path);
    void Bind(mg::Ref<mg::ScrollView>& field, std::string_view path);
    void Bind(mg::Ref<mg::Grid>& field, std::string_view path);

    template <class Menu>
    void Bind(Menu& menu, std::span<const LobbyField<Menu>> fields)
    {
        for (const LobbyField<Menu>& f : fields)
            std::visit([&](auto member) { Bind(menu.*member, f.strPath); }, f.field);
    }
    template <class Menu, size_t N>
    void Bind(Menu& menu, const LobbyField<Menu> (&fields)[N])
    {
        Bind(menu, std::span<const LobbyField<Menu>>(fields));
    }

private:
    mg::GameObject& m_Root;
};
