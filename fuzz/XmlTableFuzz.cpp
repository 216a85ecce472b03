// Any bytes as the tank and text tables: a load refuses with a reason and keeps the rows it had, or
// yields rows that every lookup answers for without reading out of bounds.
#include "core/Constants.h"
#include "core/TankData.h"
#include "core/TextData.h"
#include "platform/engine/Log.h"

#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static mg::ScopedLogSink quiet([](mg::LogLevel, std::string_view) {});
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;

    TankData tanks;
    if (!tanks.Load(text, "tank_data.xml", error)) {
        if (error.empty() || tanks.GetTankCount() != 0)
            std::abort();
    } else {
        if (tanks.GetTankCount() > PlayerTank::MAX_TANK)
            std::abort();
        for (int32_t i = 0; i < tanks.GetTankCount(); ++i) {
            const int32_t id = tanks.GetID(i);
            if (tanks.GetIndex(id) != i)
                std::abort();
            if (const auto name = tanks.GetName(id); name && tanks.GetID(*name) == 0)
                std::abort();
            (void)tanks.GetModel(id);
            (void)tanks.GetComment(id, SystemLanguage::Korean);
        }
        (void)tanks.GetID(tanks.GetTankCount());  // past the end: 0 and a log line
    }

    error.clear();
    TextData texts;
    if (!texts.Load(text, "text_data.xml", error)) {
        if (error.empty() || texts.GetTextCount() != 0)
            std::abort();
    } else {
        for (const TextLayers& row : texts.GetList())
            (void)texts.GetText(row.nID, SystemLanguage::Korean);
    }
    return 0;
}
