// Any bytes: the reader accepts or refuses (with a reason) without crashing, hanging or allocating
// without bound. What it accepts must navigate cleanly and write back to a stream it accepts again,
// and writing that back once more changes nothing.
#include "core/nrbf/Nrbf.h"

#include <algorithm>
#include <cstdlib>

using namespace mg::nrbf;

namespace {

constexpr size_t kTouchPerArray = 1 << 12;
constexpr size_t kMaxRewriteElements = 1 << 18;  // the graph expands null runs
volatile size_t g_Sink;

size_t Touch(const Value& v)
{
    if (v.IsPrimitive())
        return v.AsPrimitive().Bits() + v.AsPrimitive().Text().size();
    if (const std::string_view* s = v.AsString())
        return s->size();
    return v.AsObject() ? static_cast<size_t>(v.AsObject()->Id()) : 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Document doc;
    std::string error;
    if (!Read({data, size}, doc, error)) {
        if (error.empty())
            std::abort();
        return 0;
    }
    size_t sink = 0, elements = 0;
    for (const auto& o : doc.Objects()) {
        for (size_t i = 0; i < o->MemberCount(); ++i)
            sink += o->MemberName(i).size() + Touch(o->MemberValue(i)) + o->MemberTypeAt(i).className.size();
        if (o->IsArray()) {
            elements += o->Length();
            const size_t n = std::min(o->Length(), kTouchPerArray);
            for (size_t i = 0; i < n; ++i)
                sink += o->HasRawElements() ? o->PrimitiveAt(i).Bits() : Touch(o->Element(i));
            sink += o->Element(o->Length()).IsNull() ? 0 : 1;  // past the end reads as null
        }
    }
    g_Sink = sink;
    if (!doc.Root() || elements > kMaxRewriteElements)
        return 0;

    Graph graph;
    ToGraph(doc, graph);
    std::vector<uint8_t> once, twice;
    if (!Write(graph, once, error))
        std::abort();
    Document again;
    if (!Read(once, again, error))
        std::abort();
    Graph graph2;
    ToGraph(again, graph2);
    if (!Write(graph2, twice, error) || once != twice)
        std::abort();
    return 0;
}
