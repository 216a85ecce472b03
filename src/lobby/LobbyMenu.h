#pragma once
// One unit of the lobby: a menu of a lobby status (garage, store, ...), an overlay (the options, the
// message box) or a part of the screen every menu shares (the top bar, the workshop boxes). Each lives
// in its own file with its own state, sees its own widgets below its root, and reaches the rest of the
// lobby only through the LobbyContext. The shell holds them in one ordered list (LobbyMenus.cpp) and
// calls them in that order: Bind and the routes at the start, Init in the start's set-up, Update every
// frame.
//
// A menu of a status is shown by the shell: every switch hides all their roots, then shows the new
// status's root and calls its Open.
#include "core/Constants.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

#include <optional>
#include <span>
#include <type_traits>

class LobbyBinder;
class LobbyContext;
class LobbyMenu;

// When a route's handler runs: on a click (pressed and released over the button), or as soon as the
// button is pressed or released (a gauge that shows something while it is held).
enum class LobbyRouteEvent { Click, Press, Release };

// A button and the menu's handler for it: "btn_X" below the menu's root, or below strRoot for a
// menu's way in that sits elsewhere (the top menu's entries, the options button on the top bar).
struct LobbyRoute {
    const char* strButton;
    void (*Press)(LobbyMenu& menu, mg::GameObject& button);
    const char* strRoot = nullptr;
    LobbyRouteEvent eEvent = LobbyRouteEvent::Click;
};

// The class a member pointer belongs to.
template <class T>
struct LobbyMemberOf;
template <class C, class F>
struct LobbyMemberOf<F C::*> {
    using Owner = C;
};

// A route to a handler of the menu, `void OnPressX()` or `void OnPressX(mg::GameObject& Button)`:
//
//   static constexpr LobbyRoute kRoutes[] = {
//       LobbyPress<&LobbyOptionMenu::OnPressOptionMenuButton>("btn_OptionMenuButton", "TopBar"),
//       LobbyPress<&LobbyOptionMenu::OnPressChangeGraphics>("btn_opt_GraphicLF"),
//   };
template <auto Handler>
constexpr LobbyRoute LobbyPress(const char* strButton, const char* strRoot = nullptr,
                                LobbyRouteEvent eEvent = LobbyRouteEvent::Click)
{
    using Menu = typename LobbyMemberOf<decltype(Handler)>::Owner;
    static_assert(std::is_base_of_v<LobbyMenu, Menu>);
    return {strButton,
            [](LobbyMenu& menu, mg::GameObject& button) {
                Menu& self = static_cast<Menu&>(menu);
                if constexpr (std::is_invocable_v<decltype(Handler), Menu&, mg::GameObject&>)
                    (self.*Handler)(button);
                else
                    (self.*Handler)();
            },
            strRoot, eEvent};
}

// The handler runs when the button goes down, or when it comes up again.
template <auto Handler>
constexpr LobbyRoute LobbyHold(const char* strButton, const char* strRoot = nullptr)
{
    return LobbyPress<Handler>(strButton, strRoot, LobbyRouteEvent::Press);
}
template <auto Handler>
constexpr LobbyRoute LobbyRelease(const char* strButton, const char* strRoot = nullptr)
{
    return LobbyPress<Handler>(strButton, strRoot, LobbyRouteEvent::Release);
}

class LobbyMenu {
public:
    // strRoot: the object below "UI Root" whose subtree holds the menu's widgets. eStatus: the lobby
    // status this menu is, none for an overlay or a shared part.
    LobbyMenu(LobbyContext& context, const char* strRoot, std::optional<LOBBY_STATUS> eStatus = std::nullopt)
        : m_Context(context), m_strRoot(strRoot), m_eStatus(eStatus)
    {
    }
    virtual ~LobbyMenu() = default;
    LobbyMenu(const LobbyMenu&) = delete;
    LobbyMenu& operator=(const LobbyMenu&) = delete;

    const char* Root() const { return m_strRoot; }
    std::optional<LOBBY_STATUS> Status() const { return m_eStatus; }
    // The root object, found before Bind.
    const mg::Ref<mg::GameObject>& RootObject() const { return m_objRoot; }
    void SetRootObject(mg::GameObject* root) { m_objRoot = root; }

    // Takes hold of the widgets below the root (LobbyBinder.h).
    virtual void Bind(LobbyBinder&) {}
    // The menu's buttons; the shell connects each to its handler after Bind.
    virtual std::span<const LobbyRoute> Routes() const { return {}; }
    // The start's set-up, once every menu is bound and the tank is on show.
    virtual void Init() {}
    // Every frame.
    virtual void Update() {}
    // This menu's status was entered: show and set what it needs (its root is shown already).
    virtual void Open() {}
    // The back button is taking the player from this menu to the top menu; the switch follows.
    virtual void Leave() {}
    // The workshop's action button was pressed while this menu is open.
    virtual void OnAction() {}
    // The player said Yes to a question of type eType; true when it was this menu's question.
    virtual bool OnAnswer(MESSAGE_TYPE) { return false; }
    // A rewarded video of kind eKind was granted: this menu's share of its effect, if it has one. The
    // advertisement unit (LobbyAds) saves and reports afterwards.
    virtual void OnReward(ADS_REWARD) {}
    // A box added hired copies to the account's mercenaries.
    virtual void OnHired() {}
    // The account's language changed: relabel what must follow it at once.
    virtual void OnLanguage() {}
    // An overlay of this menu is up over the lobby (the tank viewer then ignores drags).
    virtual bool IsPopupOpen() const { return false; }

protected:
    LobbyContext& Context() const { return m_Context; }
    // The shared start of a menu's top-menu entry: false (nothing done) when this menu is open
    // already, else the switch to it.
    bool EnterMenu();

private:
    LobbyContext& m_Context;
    const char* m_strRoot;
    std::optional<LOBBY_STATUS> m_eStatus;
    mg::Ref<mg::GameObject> m_objRoot;
};
