/*
 * Puts a configured table row into the Label on the same object. Configure fixes the row and Awake
 * checks for the Label, while Relabel does the work for both OnEnable and RelabelAll, reading the
 * language afresh each time.
 */
#include "startup/Caption.h"

#include "core/DataManager.h"
#include "core/TextData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Templates.h"
#include "platform/ui/Label.h"
#include "platform/ui/WidgetSettings.h"

void Caption::Configure(const mg::Properties& props)
{
    mg::CheckKeys(props, {"row"});
    m_nRow = props.Int("row");
    if (m_nRow <= 0)
        props.Error("\"row\" names no row of the text table");
}

void Caption::Awake()
{
    if (!Owner().GetComponent<mg::Label>())
        mg::ReportDataError(
            mg::Str("scene \"", GetScene().Name(), "\": caption \"", Owner().Path(), "\" has no Label"));
}

void Caption::Relabel()
{
    // Looked up here, not kept: a hidden menu's captions are relabelled before they ever wake.
    mg::Label* label = Owner().GetComponent<mg::Label>();
    // Quiet on purpose: Awake reports the missing Label, and a report here would repeat at every
    // relabel.
    if (!label)
        return;
    DataManager& data = DataManager::Instance();
    const auto text = data.GetTextData().GetText(m_nRow, data.GetAccount().m_eLanguageOption);
    if (!text) {
        // The label keeps whatever text it had when the row is missing.
        mg::ReportDataError(mg::Str("caption \"", Owner().Path(), "\": the text table has no row ", m_nRow));
        return;
    }
    if (label->Text() != *text)
        label->SetText(*text);
}

void Caption::RelabelAll(const mg::Scene& scene)
{
    for (Caption* caption : scene.FindObjectsOfType<Caption>(true))
        caption->Relabel();
}
