#pragma once
// Every text id the game shows, with where it shows. Code that starts showing another id adds it here;
// the shipped text table must then hold it in both languages (ShippedTablesTest).
#include <cstdint>

struct TextIdRange {
    int32_t nFirst;
    int32_t nLast;
    const char* strWhere;
};

inline constexpr TextIdRange SHOWN_TEXT_IDS[] = {
    {101, 101, "advertisement failure notice (lobby and battle)"},
    {1001, 1060, "lobby messages: fuel, money, store, purchase results, tank information"},
    {1061, 1062, "lobby start: the save could not be read (kept aside and saved again / backup loaded)"},
    {1063, 1068, "title and lobby: save failed, save held, amount reset, backup loaded, save damaged, new game"},
    {1101, 1104, "server: no answer, registration button, registration prompt, name refused"},
    {1201, 1207, "loading tips, 1200 + a random 1..7"},
    {1301, 1301, "supply menu: not equipped"},
    {1305, 1318, "supplies, attendance board, boxes, result reward labels"},
    {1401, 1414, "garage states and captions, upgrade caption, pause menu and its title, auto control"},
    {1501, 1520, "store boxes, mercenary menu and mercenary box, the line-up heading"},
    {1601, 1608, "result screen captions"},
    {2001, 2003, "message box buttons"},
    {2101, 2106, "options menu captions"},
    // Captions named by layouts ("Caption" components); the layout test checks every name.
    {2401, 2406, "lobby top menu entries"},
    {2411, 2414, "mercenary menu title, tabs and headings"},
    {2421, 2424, "supply menu title, tabs and headings"},
    {2431, 2435, "store title, tabs and headings"},
    {2441, 2445, "battle menu title, tabs and headings"},
    {2446, 2450, "battle menu: start, team heading, mission board title, wave-mode note; name registration confirm"},
    {2451, 2453, "top bar: free-charge badge, name hint; name registration title"},
    {2454, 2460, "ranking board column headings"},
    {2461, 2465, "title prompt, save notice title, loading caption, the closed-region box"},
    {2471, 2475, "garage, upgrade and workshop headings"},
    {2481, 2483, "box reveal heading, the board's piece-box cells, the top menu's attendance entry"},
    {3001, 3015, "part names (3001 + part), upgrade labels, stat names (3011 + part)"},
    {3101, 3105, "consumable names, 3101 + item"},
    {3201, 3205, "consumable descriptions, 3201 + item"},
    {4001, 4005, "campaign tab title, mission head line, info captions, locked map notice"},
    // Campaign c = 1..4: once all 80 missions are cleared the info shows the last one.
    {4011, 4014, "campaign names, 4010 + campaign"},
    {4021, 4024, "battlefield and wave-mode map names, 4020 + campaign and 4021 + map"},
    {4031, 4034, "campaign briefings, 4030 + campaign"},
};
