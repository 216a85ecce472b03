#pragma once
// The save record's fields by name, in file order, for code that walks them all (JSON dump and load):
// visit(name, field) is called once per field. The order and names come from the game's own lists.
#include "core/SaveData.h"
#include "core/SaveFields.h"

// Hands every kind of member to one generic visit(name, field).
template <class Visit>
struct AnyKind {
    Visit& visit;
    template <class F>
    void Text(const char* n, F& f)
    {
        visit(n, f);
    }
    template <class F>
    void Amount(const char* n, F& f)
    {
        visit(n, f);
    }
    template <class F>
    void Int(const char* n, F& f)
    {
        visit(n, f);
    }
    template <class F>
    void Bool(const char* n, F& f)
    {
        visit(n, f);
    }
    template <class F>
    void Float(const char* n, F& f)
    {
        visit(n, f);
    }
    template <class F>
    void Date(const char* n, F& f)
    {
        visit(n, f);
    }
    template <class F>
    void IntArray(const char* n, F& f)
    {
        visit(n, f);
    }
    template <class F>
    void BoolArray(const char* n, F& f)
    {
        visit(n, f);
    }
    template <class F>
    void Players(const char* n, F& f)
    {
        visit(n, f);
    }
    template <class F>
    void Inventory(const char* n, F& f)
    {
        visit(n, f);
    }
    template <class F>
    void Mercenary(const char* n, F& f)
    {
        visit(n, f);
    }
    template <class F>
    void MercenarySlots(const char* n, F& f)
    {
        visit(n, f);
    }
    template <class F>
    void Language(const char* n, F& f)
    {
        visit(n, f);
    }
};

template <class Visit>
void VisitFields(Visit& visit, Player& p)
{
    AnyKind<Visit> any{visit};
    VisitPlayer(p, any);
}

template <class Visit>
void VisitFields(Visit& visit, ItemInventory& inv)
{
    AnyKind<Visit> any{visit};
    VisitInventory(inv, any);
}

template <class Visit>
void VisitFields(Visit& visit, ItemMercenary& merc)
{
    AnyKind<Visit> any{visit};
    VisitMercenary(merc, any);
}

template <class Visit>
void VisitFields(Visit& visit, Account& a)
{
    AnyKind<Visit> any{visit};
    VisitAccount(a, any);
}

template <class Visit>
void VisitFields(Visit& visit, SaveData& save)
{
    visit("m_Account", save.m_Account);
}
