#pragma once
// Writing an MS-NRBF stream: describe the object graph in a Graph (class instances, arrays,
// strings; identity is the node's address, as it is the object's reference in .NET), then Write()
// lays it out the way .NET's BinaryFormatter does: breadth-first queue, one id counter whose values
// repeat references still use up, libraries at first use, ClassWithMembersAndTypes for the first
// instance of a class and ClassWithId after, value types inline with negative ids, null runs.
#include "core/nrbf/Types.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace mg::nrbf {

class Document;

// A class as written: full name, library (empty = the system library) and member layout.
struct ClassDef {
    std::string name;
    std::string library;
    std::vector<std::string> memberNames;
    std::vector<MemberType> memberTypes;

    static std::shared_ptr<ClassDef> Make(std::string name, std::string library);
    ClassDef& Add(std::string member, MemberType type);
};
using ClassDefPtr = std::shared_ptr<const ClassDef>;

struct ClassNode;
struct ArrayNode;

// What sits in a member or array element position.
struct Slot {
    enum class Kind : uint8_t {
        Null,
        Primitive,  // raw in a Primitive member or array; MemberPrimitiveTyped in an Object slot
        String,     // BinaryObjectString at first use of that node, MemberReference after
        Class,      // a reference type: MemberReference, its record follows in queue order
        Array,      // likewise
        Inline,     // a value type (struct, enum): its record is written in place
    };
    Kind kind = Kind::Null;
    Primitive primitive;
    const std::string* string = nullptr;
    const ClassNode* object = nullptr;  // Class and Inline
    const ArrayNode* array = nullptr;

    static Slot Null() { return {}; }
    static Slot Of(Primitive p);
    static Slot Of(const std::string* s);
    static Slot Of(const ClassNode* c);
    static Slot Of(const ArrayNode* a);
    static Slot Inline(const ClassNode* c);
};

struct ClassNode {
    ClassDefPtr def;
    std::vector<Slot> values;  // one per member, in member order
};

struct ArrayNode {
    BinaryArrayType arrayType = BinaryArrayType::Single;
    std::vector<int32_t> lengths;      // one per dimension
    std::vector<int32_t> lowerBounds;  // *Offset types only
    MemberType elementType;
    std::vector<Primitive> primitives;  // elements when elementType is Primitive
    std::vector<uint8_t> laidOut;       // or, for a fixed-size number type, the payload as written
    std::vector<Slot> elements;         // otherwise, row-major
};

// Owns the nodes; nodes keep their address for the graph's lifetime, so cycles are fine.
class Graph {
public:
    ClassNode* NewClass(ClassDefPtr def);  // values start null, one per member
    ArrayNode* NewArray(BinaryArrayType type, std::vector<int32_t> lengths, MemberType elementType);
    // A one-dimension zero-based array: ArraySinglePrimitive / ArraySingleString / ArraySingleObject,
    // or BinaryArray for other element kinds.
    ArrayNode* NewSingleArray(MemberType elementType, int32_t length);
    // A one-dimension array of a fixed-size number type whose payload the caller lays down in
    // `laidOut` (length elements, little-endian): no Primitive per element.
    ArrayNode* NewNumberArray(PrimitiveType type, int32_t length);
    const std::string* NewString(std::string text);

    void SetRoot(Slot root) { m_Root = root; }
    const Slot& Root() const { return m_Root; }

    size_t NodeCount() const { return m_Classes.size() + m_Arrays.size() + m_Strings.size(); }
    // Every node, for tools and tests that rewrite a graph in place.
    std::deque<ClassNode>& Classes() { return m_Classes; }
    std::deque<ArrayNode>& Arrays() { return m_Arrays; }

private:
    std::deque<ClassNode> m_Classes;
    std::deque<ArrayNode> m_Arrays;
    std::deque<std::string> m_Strings;
    Slot m_Root;
};

// Conventions that differ between serializer implementations; the defaults are BinaryFormatter's.
struct WriteOptions {
    bool negativeValueTypeIds = true;  // false: inline value types take fresh positive ids
    bool repeatsUseIds = true;         // false: a repeat reference leaves the counter alone
    bool nullRuns = true;              // false: every null element is its own ObjectNull
};

// Appends the stream to `out`. Fails (and says why) on a graph that cannot be written: a member
// count or primitive type that does not match its class, array sizes that disagree, a null root.
bool Write(const Graph& graph, std::vector<uint8_t>& out, std::string& error, const WriteOptions& options = {});

// The graph a document describes, sharing kept (one node per object, strings included), so writing
// it back reproduces a BinaryFormatter stream byte for byte. Null runs are expanded, so this is for
// documents whose arrays have sane lengths.
void ToGraph(const Document& document, Graph& out);

}  // namespace mg::nrbf
