/*
 * Writes LLVM IR in the textual form that LLVM's parser reads, for one function, global variable
 * or named struct type at a time, appending to a caller's string. Each public call builds a fresh
 * Writer over the string. The Writer writes into room reserved ahead of time. It keeps the text of
 * types, globals and constant expressions keyed by address and copies that text when they recur.
 * It numbers unnamed local values as they are defined; a use seen before its definition leaves a
 * gap that fillForwardUses fills once the function is complete. Any construct the Writer does not
 * handle makes it throw CodeGenerationError, and appendAll then cuts the string back and names the
 * item that failed.
 */
#include "ir_text_writer.h"

#include "code_generation_options.h"

#include <llvm/ADT/DenseMap.h>
#include <llvm/ADT/SmallString.h>
#include <llvm/ADT/SmallVector.h>
#include <llvm/IR/Attributes.h>
#include <llvm/IR/Constants.h>
#include <llvm/IR/DerivedTypes.h>
#include <llvm/IR/Function.h>
#include <llvm/IR/GlobalVariable.h>
#include <llvm/IR/Instructions.h>
#include <llvm/IR/Module.h>
#include <llvm/IR/Operator.h>
#include <llvm/Support/MathExtras.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string_view>

namespace ir_text_writer {

namespace {

using namespace std::string_view_literals;

// Borrows the StringRef's storage without copying, so the view is valid only while the IR it came
// from is.
std::string_view toView(llvm::StringRef text)
{
    return {text.data(), text.size()};
}

// Accepts only the ASCII bytes '0' to '9', with no dependence on the locale.
bool isDigit(unsigned char c)
{
    return c >= '0' && c <= '9';
}

// The characters LLVM's printer leaves a name bare with; any other makes it quote the name.
bool isBareNameCharacter(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || isDigit(c) || c == '-' || c == '.' || c == '_';
}

// Each keyword keeps its trailing space so the next keyword can follow it directly; external
// linkage is the default and is written as nothing.
std::string_view linkageText(llvm::GlobalValue::LinkageTypes linkage)
{
    using L = llvm::GlobalValue::LinkageTypes;
    switch (linkage) {
    case L::ExternalLinkage: return ""sv;
    case L::PrivateLinkage: return "private "sv;
    case L::InternalLinkage: return "internal "sv;
    case L::LinkOnceAnyLinkage: return "linkonce "sv;
    case L::LinkOnceODRLinkage: return "linkonce_odr "sv;
    case L::WeakAnyLinkage: return "weak "sv;
    case L::WeakODRLinkage: return "weak_odr "sv;
    case L::CommonLinkage: return "common "sv;
    case L::AppendingLinkage: return "appending "sv;
    case L::ExternalWeakLinkage: return "extern_weak "sv;
    case L::AvailableExternallyLinkage: return "available_externally "sv;
    }
    // A value outside the listed enumerators writes nothing rather than failing.
    return ""sv;
}

// Like linkageText: the default writes nothing and the others end in a space.
std::string_view visibilityText(llvm::GlobalValue::VisibilityTypes visibility)
{
    switch (visibility) {
    case llvm::GlobalValue::DefaultVisibility: return ""sv;
    case llvm::GlobalValue::HiddenVisibility: return "hidden "sv;
    case llvm::GlobalValue::ProtectedVisibility: return "protected "sv;
    }
    return ""sv;
}

// Like linkageText: the default storage class writes nothing and the others end in a space.
std::string_view dllStorageText(llvm::GlobalValue::DLLStorageClassTypes storage)
{
    switch (storage) {
    case llvm::GlobalValue::DefaultStorageClass: return ""sv;
    case llvm::GlobalValue::DLLImportStorageClass: return "dllimport "sv;
    case llvm::GlobalValue::DLLExportStorageClass: return "dllexport "sv;
    }
    return ""sv;
}

// General dynamic is the model a bare thread_local stands for, so it alone takes no parenthesised
// model.
std::string_view threadLocalText(llvm::GlobalValue::ThreadLocalMode mode)
{
    switch (mode) {
    case llvm::GlobalValue::NotThreadLocal: return ""sv;
    case llvm::GlobalValue::GeneralDynamicTLSModel: return "thread_local "sv;
    case llvm::GlobalValue::LocalDynamicTLSModel: return "thread_local(localdynamic) "sv;
    case llvm::GlobalValue::InitialExecTLSModel: return "thread_local(initialexec) "sv;
    case llvm::GlobalValue::LocalExecTLSModel: return "thread_local(localexec) "sv;
    }
    return ""sv;
}

// Unlike the other keyword helpers, this one has no trailing space: a function writes the space
// before it, and a global writes the space after it.
std::string_view unnamedAddrText(llvm::GlobalValue::UnnamedAddr unnamed)
{
    switch (unnamed) {
    case llvm::GlobalValue::UnnamedAddr::None: return ""sv;
    case llvm::GlobalValue::UnnamedAddr::Local: return "local_unnamed_addr"sv;
    case llvm::GlobalValue::UnnamedAddr::Global: return "unnamed_addr"sv;
    }
    return ""sv;
}

// Used only in failure messages, to name a type the writer will not write; any type ID not listed
// is given by its number.
std::string describeType(const llvm::Type& type)
{
    switch (type.getTypeID()) {
    case llvm::Type::HalfTyID: return "half";
    case llvm::Type::BFloatTyID: return "bfloat";
    case llvm::Type::FloatTyID: return "float";
    case llvm::Type::DoubleTyID: return "double";
    case llvm::Type::X86_FP80TyID: return "x86_fp80";
    case llvm::Type::FP128TyID: return "fp128";
    case llvm::Type::PPC_FP128TyID: return "ppc_fp128";
    case llvm::Type::MetadataTyID: return "metadata";
    case llvm::Type::X86_MMXTyID: return "x86_mmx";
    case llvm::Type::X86_AMXTyID: return "x86_amx";
    case llvm::Type::TokenTyID: return "token";
    case llvm::Type::FixedVectorTyID:
    case llvm::Type::ScalableVectorTyID: return "a vector";
    case llvm::Type::PointerTyID: return "an opaque pointer";
    case llvm::Type::StructTyID: return "an unnamed struct";
    default: return "type number " + std::to_string(type.getTypeID());
    }
}

// One call's writing. Numbers the values of the function it writes as LLVM's parser expects them;
// everything else it writes as it finds it in the IR.
class Writer {
public:
    // _start and _used both begin at the current end of out, so text already there is kept. The
    // 256 bytes reserved here make out longer than the written text until finish trims it.
    explicit Writer(std::string& out) : _out(out), _start(out.size()), _used(out.size())
    {
        _out.resize(_used + 256);
    }

    void writeFunction(const llvm::Function& function);
    void writeGlobal(const llvm::GlobalVariable& global);
    void writeStructDefinition(const llvm::StructType& type);
    // Gives back the room not written to.
    void finish() { _out.resize(_used); }

private:
    // Every rejection comes through here. appendAll then adds the subject, giving messages such as
    // "cannot write the instruction invoke in the function 'f'".
    [[noreturn]] void fail(const std::string& what) const
    {
        throw tiger_llvm::CodeGenerationError("cannot write " + what);
    }

    // Text goes straight into room made ahead in out: std::string's own appends cost several
    // times as much for pieces this small.
    char* makeRoom(std::size_t size)
    {
        // Invariant: bytes from _used up to _out.size() are reserved room, and grow runs only when
        // fewer than size of them remain.
        if (_out.size() - _used < size) [[unlikely]]
            grow(size);
        // The caller writes at this pointer and must advance _used itself; the pointer stays valid
        // only until the next makeRoom, because resizing may move the buffer.
        return _out.data() + _used;
    }
    // By as much as this call has written, so the room made but never used stays small.
    [[gnu::noinline]] void grow(std::size_t size)
    {
        // Grows by the larger of the request and this Writer's whole region so far, so the region
        // roughly doubles. Example: _start 1000 and size 1256, with 300 more bytes needed: the
        // string grows by max(300, 256) = 300 to 1556. A later need of 10 bytes with no room grows
        // it by 556.
        _out.resize(_out.size() + std::max(size, _out.size() - _start));
    }
    // Types, globals and constant expressions recur throughout a function: after the first time,
    // their text is copied from where it was written first.
    template <typename Write>
    void appendOnce(const void* key, Write write)
    {
        // The key is an address: LLVM uniques types per context, so equal types share one entry.
        // Recorded offsets stay valid because text is only moved by fillForwardUses, which runs
        // after the last lookup. Cached pieces hold no local value numbers, so they contain no
        // gaps either.
        if (const auto found = _written.find(key); found != _written.end()) {
            const auto [offset, size] = found->second;
            // The source is read from _out.data() after makeRoom, and it is kept as an offset
            // rather than a pointer, because growing may reallocate the buffer.
            char* to = makeRoom(size);
            std::memcpy(to, _out.data() + offset, size);
            _used += size;
            return;
        }
        // The offset is taken before writing. Nested appendOnce calls made while writing add their
        // own entries, and this entry then covers the whole text.
        const std::size_t offset = _used;
        write();
        _written.try_emplace(key, offset, _used - offset);
    }
    void append(std::string_view text)
    {
        std::memcpy(makeRoom(text.size()), text.data(), text.size());
        _used += text.size();
    }
    void append(char c)
    {
        *makeRoom(1) = c;
        ++_used;
    }
    template <typename Integer>
    void appendNumber(Integer value)
    {
        // The longest 64-bit value, -9223372036854775808, is 20 characters, so 24 bytes always
        // suffice and the result of to_chars needs no error check.
        constexpr std::size_t mostDigits = 24;
        char* start = makeRoom(mostDigits);
        _used += static_cast<std::size_t>(std::to_chars(start, start + mostDigits, value).ptr - start);
    }
    void appendEscaped(std::string_view text);
    void appendName(char prefix, llvm::StringRef name);
    void appendType(const llvm::Type& type);
    void appendDerivedType(const llvm::Type& type);
    void appendStructBody(const llvm::StructType& type);
    void appendOperand(const llvm::Value& value);
    void appendTypedOperand(const llvm::Value& value);
    void appendConstant(const llvm::Constant& constant);
    void appendInteger(const llvm::APInt& value);
    void appendDataArray(const llvm::ConstantDataArray& data);
    void appendConstantExpression(const llvm::ConstantExpr& expression);
    void appendOperatorFlags(const llvm::User& user);
    void appendAttributes(llvm::AttributeSet attributes);
    void appendCallingConvention(llvm::CallingConv::ID convention);
    void appendGlobalPrefix(const llvm::GlobalValue& global);

    unsigned number(const llvm::Value& value);
    void appendLocalNumber(const llvm::Value& value);
    void fillForwardUses();
    void appendParameters(const llvm::Function& function);
    void appendInstruction(const llvm::Instruction& instruction);
    void appendCall(const llvm::CallInst& call);
    void appendMemoryAccess(const llvm::Instruction& instruction);

    std::string& _out;
    // Where this Writer's text begins in out; grow sizes its steps by the region from here.
    std::size_t _start;
    // The end of the written text; the bytes after it up to out.size() are unused room.
    std::size_t _used;
    // Numbers of the unnamed arguments, blocks and instructions of the function being written.
    llvm::DenseMap<const llvm::Value*, unsigned> _slots;
    unsigned _nextSlot = 0;
    struct ForwardUse {
        std::size_t position; // in out, right after its '%'
        const llvm::Value* value;
        unsigned slot = 0; // known once the function is written
    };
    // Kept in text order, which the backward walk in fillForwardUses relies on.
    llvm::SmallVector<ForwardUse, 64> _forwardUses;
    // Where the text of a type or constant was first written: its offset in out and its size.
    llvm::DenseMap<const void*, std::pair<std::size_t, std::size_t>> _written;
};

// Reserves 3 bytes per input byte, the most any byte can take (a backslash and two hex digits). It
// writes through a raw pointer and sets _used from that pointer at the end. Example: a quote
// becomes \22 and a newline becomes \0A.
void Writer::appendEscaped(std::string_view text)
{
    static constexpr char hexDigits[] = "0123456789ABCDEF";
    char* next = makeRoom(3 * text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '\\') { // as LLVM writes it, though \5C would read the same
            *next++ = '\\';
            *next++ = '\\';
        } else if (byte >= 0x20 && byte <= 0x7E && byte != '"') {
            *next++ = c;
        } else {
            *next++ = '\\';
            *next++ = hexDigits[byte >> 4];
            *next++ = hexDigits[byte & 0x0F];
        }
    }
    _used = static_cast<std::size_t>(next - _out.data());
}

// A prefix of 0 writes no sigil; block labels use this.
void Writer::appendName(char prefix, llvm::StringRef name)
{
    if (prefix)
        append(prefix);
    // A name that is empty or starts with a digit is always quoted, so it cannot be read as a
    // numbered value. Example: a value named "1x" is written %"1x", and one named "a b" is written
    // %"a b".
    bool bare = !name.empty() && !isDigit(static_cast<unsigned char>(name.front()));
    for (std::size_t i = 0; bare && i < name.size(); ++i)
        bare = isBareNameCharacter(static_cast<unsigned char>(name[i]));
    if (bare) {
        append(toView(name));
        return;
    }
    append('"');
    appendEscaped(toView(name));
    append('"');
}

// The common widths are written from literals, which avoids number formatting; any other width,
// such as 17, becomes i17.
void Writer::appendType(const llvm::Type& type)
{
    switch (type.getTypeID()) {
    case llvm::Type::VoidTyID:
        append("void"sv);
        return;
    case llvm::Type::LabelTyID:
        append("label"sv);
        return;
    case llvm::Type::IntegerTyID:
        switch (type.getIntegerBitWidth()) {
        case 1: append("i1"sv); return;
        case 8: append("i8"sv); return;
        case 32: append("i32"sv); return;
        case 64: append("i64"sv); return;
        default:
            append('i');
            appendNumber(type.getIntegerBitWidth());
            return;
        }
    default:
        // All types other than void, label and integer are formatted once per Writer and copied
        // afterwards.
        appendOnce(&type, [&] { appendDerivedType(type); });
        return;
    }
}

void Writer::appendDerivedType(const llvm::Type& type)
{
    switch (type.getTypeID()) {
    case llvm::Type::PointerTyID: {
        // An opaque pointer breaks out to fail; only typed pointers are written, as element type,
        // optional address space, then '*'.
        if (llvm::cast<llvm::PointerType>(type).isOpaque())
            break;
        appendType(*type.getPointerElementType());
        // Address space 0 is the default and is left out, giving for example "i8*" rather than "i8
        // addrspace(0)*".
        if (const unsigned space = type.getPointerAddressSpace()) {
            append(" addrspace("sv);
            appendNumber(space);
            append(')');
        }
        append('*');
        return;
    }
    case llvm::Type::StructTyID: {
        const auto& structType = llvm::cast<llvm::StructType>(type);
        // A literal struct is written structurally and a named one by its name. An identified
        // struct without a name cannot be written in a form that reads back, so it fails.
        if (structType.isLiteral())
            appendStructBody(structType);
        else if (structType.hasName())
            appendName('%', structType.getName());
        else
            break;
        return;
    }
    case llvm::Type::ArrayTyID:
        append('[');
        appendNumber(type.getArrayNumElements());
        append(" x "sv);
        appendType(*type.getArrayElementType());
        append(']');
        return;
    case llvm::Type::FunctionTyID: {
        const auto& functionType = llvm::cast<llvm::FunctionType>(type);
        appendType(*functionType.getReturnType());
        append(" ("sv);
        for (unsigned i = 0; i < functionType.getNumParams(); ++i) {
            if (i)
                append(", "sv);
            appendType(*functionType.getParamType(i));
        }
        // A variadic type keeps its ellipsis, for example "i32 (i8*, ...)" or "void (...)".
        if (functionType.isVarArg())
            append(functionType.getNumParams() ? ", ..."sv : "..."sv);
        append(')');
        return;
    }
    default:
        break;
    }
    fail("the type " + describeType(type));
}

// Examples: {i32, i8} gives "{ i32, i8 }", an empty struct gives "{}", and a packed one gives "<{
// i32, i8 }>". An opaque named struct is defined as "type opaque".
void Writer::appendStructBody(const llvm::StructType& type)
{
    if (type.isOpaque()) {
        append("opaque"sv);
        return;
    }
    if (type.isPacked())
        append('<');
    if (type.getNumElements() == 0) {
        append("{}"sv);
    } else {
        append("{ "sv);
        for (unsigned i = 0; i < type.getNumElements(); ++i) {
            if (i)
                append(", "sv);
            appendType(*type.getElementType(i));
        }
        append(" }"sv);
    }
    if (type.isPacked())
        append('>');
}

// Globals and constant expressions are cached because they are long and recur. Other constants are
// short and are written each time. Local values, blocks included, are written by name or by
// number.
void Writer::appendOperand(const llvm::Value& value)
{
    if (const auto* constant = llvm::dyn_cast<llvm::Constant>(&value)) {
        if (llvm::isa<llvm::GlobalValue>(constant) || llvm::isa<llvm::ConstantExpr>(constant))
            appendOnce(constant, [&] { appendConstant(*constant); });
        else
            appendConstant(*constant);
        return;
    }
    if (value.hasName())
        appendName('%', value.getName());
    else
        appendLocalNumber(value);
}

void Writer::appendTypedOperand(const llvm::Value& value)
{
    appendType(*value.getType());
    append(' ');
    appendOperand(value);
}

void Writer::appendConstant(const llvm::Constant& constant)
{
    if (const auto* global = llvm::dyn_cast<llvm::GlobalValue>(&constant)) {
        // A use of a global has to be written as @name, so an unnamed global cannot be referred
        // to.
        if (!global->hasName())
            fail("a use of an unnamed global");
        appendName('@', global->getName());
    } else if (const auto* integer = llvm::dyn_cast<llvm::ConstantInt>(&constant)) {
        // An i1 constant is written true or false, as the parser expects.
        if (integer->getBitWidth() == 1)
            append(integer->isZero() ? "false"sv : "true"sv);
        else
            appendInteger(integer->getValue());
    } else if (llvm::isa<llvm::ConstantPointerNull>(constant)) {
        append("null"sv);
    } else if (llvm::isa<llvm::ConstantAggregateZero>(constant)) {
        append("zeroinitializer"sv);
    } else if (llvm::isa<llvm::PoisonValue>(constant)) { // a kind of undef, so asked first
        append("poison"sv);
    } else if (llvm::isa<llvm::UndefValue>(constant)) {
        append("undef"sv);
    } else if (const auto* data = llvm::dyn_cast<llvm::ConstantDataArray>(&constant)) {
        appendDataArray(*data);
    } else if (const auto* array = llvm::dyn_cast<llvm::ConstantArray>(&constant)) {
        append('[');
        for (unsigned i = 0; i < array->getNumOperands(); ++i) {
            if (i)
                append(", "sv);
            appendTypedOperand(*array->getOperand(i));
        }
        append(']');
    } else if (const auto* structure = llvm::dyn_cast<llvm::ConstantStruct>(&constant)) {
        // Written as "{ i32 1, i8 2 }", "{}" when empty, or with angle brackets around the braces
        // when packed.
        const bool packed = structure->getType()->isPacked();
        append(packed ? "<{"sv : "{"sv);
        for (unsigned i = 0; i < structure->getNumOperands(); ++i) {
            append(i ? ", "sv : " "sv);
            appendTypedOperand(*structure->getOperand(i));
        }
        append(structure->getNumOperands() ? " }"sv : "}"sv);
        if (packed)
            append('>');
    } else if (const auto* expression = llvm::dyn_cast<llvm::ConstantExpr>(&constant)) {
        appendConstantExpression(*expression);
    } else {
        fail("a constant of value kind " + std::to_string(constant.getValueID()));
    }
}

// Widths up to 64 bits are sign-extended, so an i8 holding all ones prints -1 rather than 255.
// Wider values are printed by APInt as signed decimal.
void Writer::appendInteger(const llvm::APInt& value)
{
    if (value.getBitWidth() <= 64) {
        appendNumber(value.getSExtValue());
        return;
    }
    llvm::SmallString<48> digits;
    value.toStringSigned(digits);
    append(toView(digits));
}

// Read straight from the raw data: asking for an element as a constant would make one in the
// context, which a writer sharing nothing must not do.
void Writer::appendDataArray(const llvm::ConstantDataArray& data)
{
    // An i8 array is written as a c"..." string from its raw bytes, with the same escaping used
    // for names.
    if (data.isString()) {
        append("c\""sv);
        appendEscaped(toView(data.getRawDataValues()));
        append('"');
        return;
    }
    const llvm::Type& element = *data.getElementType();
    // Floating-point elements, for example, fail here.
    if (!element.isIntegerTy())
        fail("an array of " + describeType(element));
    const unsigned bits = element.getIntegerBitWidth();
    append('[');
    for (unsigned i = 0; i < data.getNumElements(); ++i) {
        if (i)
            append(", "sv);
        appendType(element);
        append(' ');
        // getElementAsInteger zero-extends the element, and SignExtend64 to the element width
        // makes it signed to match appendInteger. Example: an i8 element holding all ones prints
        // -1.
        appendNumber(llvm::SignExtend64(data.getElementAsInteger(i), bits));
    }
    append(']');
}

void Writer::appendConstantExpression(const llvm::ConstantExpr& expression)
{
    // extractvalue, insertvalue and shufflevector carry extra operands that this writer does not
    // write, so they are rejected.
    if (expression.hasIndices() || expression.getOpcode() == llvm::Instruction::ShuffleVector)
        fail(std::string("the constant expression ") + expression.getOpcodeName());
    append(expression.getOpcodeName());
    appendOperatorFlags(expression);
    if (expression.isCompare()) {
        append(' ');
        append(toView(llvm::CmpInst::getPredicateName(
            static_cast<llvm::CmpInst::Predicate>(expression.getPredicate()))));
    }
    append(" ("sv);
    // A GEP names its source element type before the operands, for example "getelementptr inbounds
    // ([4 x i8], [4 x i8]* @s, i64 0, i64 0)". A cast ends with " to " and its type, as in
    // "bitcast (i8* @g to i32*)".
    if (const auto* address = llvm::dyn_cast<llvm::GEPOperator>(&expression)) {
        if (address->getInRangeIndex())
            fail("an inrange index");
        appendType(*address->getSourceElementType());
        append(", "sv);
    }
    for (unsigned i = 0; i < expression.getNumOperands(); ++i) {
        if (i)
            append(", "sv);
        appendTypedOperand(*expression.getOperand(i));
    }
    if (expression.isCast()) {
        append(" to "sv);
        appendType(*expression.getType());
    }
    append(')');
}

// Shared by instructions and constant expressions. The three operator kinds are exclusive, and nuw
// is written before nsw, as the parser accepts.
void Writer::appendOperatorFlags(const llvm::User& user)
{
    if (const auto* overflowing = llvm::dyn_cast<llvm::OverflowingBinaryOperator>(&user)) {
        if (overflowing->hasNoUnsignedWrap())
            append(" nuw"sv);
        if (overflowing->hasNoSignedWrap())
            append(" nsw"sv);
    } else if (const auto* exact = llvm::dyn_cast<llvm::PossiblyExactOperator>(&user)) {
        if (exact->isExact())
            append(" exact"sv);
    } else if (const auto* address = llvm::dyn_cast<llvm::GEPOperator>(&user)) {
        if (address->isInBounds())
            append(" inbounds"sv);
    }
}

// Separated by spaces, with none before or after.
void Writer::appendAttributes(llvm::AttributeSet attributes)
{
    bool first = true;
    for (const llvm::Attribute& attribute : attributes) {
        if (!first)
            append(' ');
        first = false;
        if (!attribute.isTypeAttribute()) {
            append(attribute.getAsString());
            continue;
        }
        // Its own text would print the type with LLVM's printer.
        append(toView(llvm::Attribute::getNameFromAttrKind(attribute.getKindAsEnum())));
        // A type attribute without a type writes only its name.
        if (const llvm::Type* type = attribute.getValueAsType()) {
            append('(');
            appendType(*type);
            append(')');
        }
    }
}

// Only fastcc and coldcc get keywords; every other convention is written by number, as "cc N".
// Callers leave the C convention out entirely.
void Writer::appendCallingConvention(llvm::CallingConv::ID convention)
{
    switch (convention) {
    case llvm::CallingConv::Fast:
        append("fastcc"sv);
        return;
    case llvm::CallingConv::Cold:
        append("coldcc"sv);
        return;
    default:
        append("cc "sv);
        appendNumber(convention);
        return;
    }
}

// What functions and variables write alike between their linkage and their kind.
void Writer::appendGlobalPrefix(const llvm::GlobalValue& global)
{
    append(linkageText(global.getLinkage()));
    // dso_local is written only when it is set and LLVM would not infer it again from the rest of
    // the declaration.
    if (global.isDSOLocal() && !global.isImplicitDSOLocal())
        append("dso_local "sv);
    append(visibilityText(global.getVisibility()));
    append(dllStorageText(global.getDLLStorageClass()));
}

// The IR of a large program is far from the processor's caches, and walking its lists would wait
// on memory at every step; asking for the next piece while writing this one hides most of the wait.
void prefetch(const void* piece)
{
    // A prefetch is only a hint and never faults, so the address of any node may be passed.
    __builtin_prefetch(piece);
}

// Values are numbered as LLVM's parser expects them: arguments first, then each block and the
// instructions with a value, all counted from 0; the entry block takes its number though its label
// is never written.
unsigned Writer::number(const llvm::Value& value)
{
    // Example: with one unnamed argument, an unnamed entry block and two unnamed value
    // instructions, the argument is %0, the entry block takes 1, and the instructions are %2 and
    // %3.
    const unsigned slot = _nextSlot++;
    _slots.try_emplace(&value, slot);
    return slot;
}

// Numbering as the text is written visits each instruction once: a pass of its own would wait on
// memory for every instruction (see prefetch). A use before the definition (a branch forward, a
// value coming round a loop) leaves a gap that is filled once the function's values all have their
// numbers.
void Writer::appendLocalNumber(const llvm::Value& value)
{
    // A value not yet numbered gets no digits now; its position right after the '%' is recorded,
    // and the digits are inserted there later.
    append('%');
    if (const auto found = _slots.find(&value); found != _slots.end())
        appendNumber(found->second);
    else
        _forwardUses.push_back({_used, &value});
}

void Writer::fillForwardUses()
{
    if (_forwardUses.empty())
        return;
    // The longest unsigned 32-bit number, 4294967295, has 10 digits.
    constexpr std::size_t mostDigits = 10;
    std::size_t added = 0;
    for (ForwardUse& use : _forwardUses) {
        const auto found = _slots.find(use.value);
        // A value with no number by now was never defined in this function, for example an
        // argument or instruction of another function.
        if (found == _slots.end())
            fail("a value that is neither a constant nor the function's own");
        use.slot = found->second;
        char digits[mostDigits];
        added += static_cast<std::size_t>(std::to_chars(digits, digits + mostDigits, found->second).ptr - digits);
    }
    // From the back, so each piece of text moves once, straight to where it ends up.
    char* text = makeRoom(added) - _used;
    std::size_t end = _used;
    std::size_t target = _used + added;
    // Example: gaps at 10 and 20, _used 30, numbers 5 and 12, so added is 3. Bytes 20 to 30 move
    // to 23 to 33 and "12" goes at 21; then bytes 10 to 20 move to 11 to 21 and "5" goes at 10.
    // Text before the first gap never moves.
    for (std::size_t i = _forwardUses.size(); i-- > 0;) {
        const std::size_t position = _forwardUses[i].position;
        std::memmove(text + target - (end - position), text + position, end - position);
        target -= end - position;
        char digits[mostDigits];
        const char* digitsEnd = std::to_chars(digits, digits + mostDigits, _forwardUses[i].slot).ptr;
        target -= static_cast<std::size_t>(digitsEnd - digits);
        std::memcpy(text + target, digits, static_cast<std::size_t>(digitsEnd - digits));
        end = position;
    }
    _used += added;
}

void Writer::writeFunction(const llvm::Function& function)
{
    if (function.hasGC() || function.hasPrefixData() || function.hasPrologueData() || function.hasPersonalityFn())
        fail("a garbage collector, prefix, prologue or personality");
    if (function.hasComdat() || function.hasPartition() || function.hasMetadata())
        fail("a comdat, partition or metadata");
    const llvm::Module* module = function.getParent();
    // The module is required, both for the data layout checked here and because only address space
    // 0 code is written.
    if (function.getAddressSpace() != 0 || !module || module->getDataLayout().getProgramAddressSpace() != 0)
        fail("an address space for code");
    if (!function.hasName())
        fail("an unnamed function");

    const bool isDeclaration = function.isDeclaration();
    // Unnamed arguments are numbered before the header, so that appendParameters can write their
    // numbers and they come before every block.
    if (!isDeclaration) {
        // Room for the values of most functions the emitter makes, so that the table rarely grows.
        _slots.reserve(128);
        for (const llvm::Argument& argument : function.args()) {
            if (!argument.hasName())
                number(argument);
        }
    }
    const llvm::AttributeList attributes = function.getAttributes();
    // The header order is: define or declare, linkage prefix, calling convention, return
    // attributes, return type, name, parameters, unnamed_addr, function attributes, section,
    // align.
    append(isDeclaration ? "declare "sv : "define "sv);
    appendGlobalPrefix(function);
    if (function.getCallingConv() != llvm::CallingConv::C) {
        appendCallingConvention(function.getCallingConv());
        append(' ');
    }
    if (attributes.hasRetAttrs()) {
        appendAttributes(attributes.getRetAttrs());
        append(' ');
    }
    appendType(*function.getReturnType());
    append(' ');
    appendName('@', function.getName());
    appendParameters(function);
    if (const std::string_view unnamed = unnamedAddrText(function.getUnnamedAddr()); !unnamed.empty()) {
        append(' ');
        append(unnamed);
    }
    if (attributes.hasFnAttrs()) {
        append(' ');
        appendAttributes(attributes.getFnAttrs());
    }
    if (function.hasSection()) {
        append(" section \""sv);
        appendEscaped(toView(function.getSection()));
        append('"');
    }
    if (const llvm::MaybeAlign align = function.getAlign()) {
        append(" align "sv);
        appendNumber(align->value());
    }
    if (isDeclaration) {
        append('\n');
        return;
    }
    append(" {\n"sv);
    for (const llvm::BasicBlock& block : function) {
        // The entry block's label is never written, but as an unnamed block it still uses up a
        // number.
        const bool isEntry = &block == &function.getEntryBlock();
        if (block.hasName()) {
            if (!isEntry)
                append('\n');
            appendName(0, block.getName());
            append(":\n"sv);
        } else if (const unsigned slot = number(block); !isEntry) {
            append('\n');
            appendNumber(slot);
            append(":\n"sv);
        }
        // Prefetches the next block while this one is written, and inside the loop the next
        // instruction or the first instruction of the next block.
        if (const llvm::BasicBlock* nextBlock = block.getNextNode())
            prefetch(nextBlock);
        for (auto instruction = block.begin(); instruction != block.end(); ++instruction) {
            const auto next = std::next(instruction);
            if (next != block.end())
                prefetch(&*next);
            else if (const llvm::BasicBlock* nextBlock = block.getNextNode(); nextBlock && !nextBlock->empty())
                prefetch(&nextBlock->front());
            appendInstruction(*instruction);
        }
    }
    // This must come after every instruction has been written, since only then does every local
    // value have its number.
    fillForwardUses();
    append("}\n"sv);
}

// A declaration's parameters are types only; a definition's also name their values.
void Writer::appendParameters(const llvm::Function& function)
{
    const llvm::AttributeList attributes = function.getAttributes();
    const llvm::FunctionType& type = *function.getFunctionType();
    append('(');
    for (unsigned i = 0; i < type.getNumParams(); ++i) {
        if (i)
            append(", "sv);
        appendType(*type.getParamType(i));
        if (const llvm::AttributeSet parameter = attributes.getParamAttrs(i); parameter.hasAttributes()) {
            append(' ');
            appendAttributes(parameter);
        }
        if (!function.isDeclaration()) {
            append(' ');
            // A named argument writes its name, and an unnamed one the number writeFunction gave
            // it.
            appendOperand(*function.getArg(i));
        }
    }
    if (type.isVarArg())
        append(type.getNumParams() ? ", ..."sv : "..."sv);
    append(')');
}

void Writer::appendInstruction(const llvm::Instruction& instruction)
{
    // Any attached metadata, a debug location included, fails instead of being dropped silently.
    if (instruction.hasMetadata())
        fail("metadata or a debug location on an instruction");
    append("  "sv);
    // Results are numbered where they are defined, in text order, so numbers rise through the
    // function; a void result has no name and takes no number.
    if (instruction.hasName()) {
        appendName('%', instruction.getName());
        append(" = "sv);
    } else if (!instruction.getType()->isVoidTy()) {
        append('%');
        appendNumber(number(instruction));
        append(" = "sv);
    }

    const unsigned opcode = instruction.getOpcode();
    // Binary operators and icmp share one form in which only the first operand is typed, as in
    // "add nsw i32 %0, 1" or "icmp slt i32 %a, %b".
    if (llvm::Instruction::isBinaryOp(opcode) || opcode == llvm::Instruction::ICmp) {
        append(instruction.getOpcodeName());
        appendOperatorFlags(instruction);
        if (const auto* compare = llvm::dyn_cast<llvm::ICmpInst>(&instruction)) {
            append(' ');
            append(toView(llvm::CmpInst::getPredicateName(compare->getPredicate())));
        }
        append(' ');
        appendTypedOperand(*instruction.getOperand(0));
        append(", "sv);
        appendOperand(*instruction.getOperand(1));
    } else if (llvm::Instruction::isCast(opcode)) {
        append(instruction.getOpcodeName());
        append(' ');
        appendTypedOperand(*instruction.getOperand(0));
        append(" to "sv);
        appendType(*instruction.getType());
    } else {
        switch (opcode) {
        case llvm::Instruction::Ret:
            append("ret "sv);
            if (instruction.getNumOperands() == 0)
                append("void"sv);
            else
                appendTypedOperand(*instruction.getOperand(0));
            break;
        // Targets are written through appendOperand, so a branch to a block later in the function
        // becomes a forward use. Example: "br i1 %c, label %4, label %5".
        case llvm::Instruction::Br: {
            const auto& branch = llvm::cast<llvm::BranchInst>(instruction);
            append("br "sv);
            if (branch.isConditional()) {
                appendTypedOperand(*branch.getCondition());
                append(", label "sv);
                appendOperand(*branch.getSuccessor(0));
                append(", label "sv);
                appendOperand(*branch.getSuccessor(1));
            } else {
                append("label "sv);
                appendOperand(*branch.getSuccessor(0));
            }
            break;
        }
        // Each case goes on its own line, and the closing bracket goes on its own line with the
        // instruction's indentation.
        case llvm::Instruction::Switch: {
            const auto& choice = llvm::cast<llvm::SwitchInst>(instruction);
            append("switch "sv);
            appendTypedOperand(*choice.getCondition());
            append(", label "sv);
            appendOperand(*choice.getDefaultDest());
            append(" ["sv);
            for (const auto& arm : choice.cases()) {
                append("\n    "sv);
                appendTypedOperand(*arm.getCaseValue());
                append(", label "sv);
                appendOperand(*arm.getCaseSuccessor());
            }
            append("\n  ]"sv);
            break;
        }
        case llvm::Instruction::Unreachable:
            append("unreachable"sv);
            break;
        case llvm::Instruction::Select:
            append("select "sv);
            appendTypedOperand(*instruction.getOperand(0));
            append(", "sv);
            appendTypedOperand(*instruction.getOperand(1));
            append(", "sv);
            appendTypedOperand(*instruction.getOperand(2));
            break;
        // Incoming values are untyped, as in "phi i32 [ 0, %1 ], [ %7, %6 ]". A value arriving
        // round a loop is defined later in the text and goes through the forward-use path.
        case llvm::Instruction::PHI: {
            const auto& phi = llvm::cast<llvm::PHINode>(instruction);
            append("phi "sv);
            appendType(*phi.getType());
            for (unsigned i = 0; i < phi.getNumIncomingValues(); ++i) {
                append(i ? ", [ "sv : " [ "sv);
                appendOperand(*phi.getIncomingValue(i));
                append(", "sv);
                appendOperand(*phi.getIncomingBlock(i));
                append(" ]"sv);
            }
            break;
        }
        case llvm::Instruction::Alloca: {
            const auto& alloca = llvm::cast<llvm::AllocaInst>(instruction);
            if (alloca.isUsedWithInAlloca() || alloca.isSwiftError())
                fail("an inalloca or swifterror alloca");
            append("alloca "sv);
            appendType(*alloca.getAllocatedType());
            // A count other than the plain i32 1 must be written, or the alloca would change when read back.
            if (alloca.isArrayAllocation() || !alloca.getArraySize()->getType()->isIntegerTy(32)) {
                append(", "sv);
                appendTypedOperand(*alloca.getArraySize());
            }
            append(", align "sv);
            // The alignment is always written, so reading the text back never falls back to a
            // default alignment.
            appendNumber(alloca.getAlign().value());
            if (const unsigned space = alloca.getType()->getAddressSpace()) {
                append(", addrspace("sv);
                appendNumber(space);
                append(')');
            }
            break;
        }
        case llvm::Instruction::Load:
        case llvm::Instruction::Store:
            appendMemoryAccess(instruction);
            break;
        // The operand list starts with the pointer itself, and every operand is typed.
        case llvm::Instruction::GetElementPtr: {
            const auto& address = llvm::cast<llvm::GetElementPtrInst>(instruction);
            append("getelementptr"sv);
            appendOperatorFlags(address);
            append(' ');
            appendType(*address.getSourceElementType());
            for (const llvm::Use& operand : address.operands()) {
                append(", "sv);
                appendTypedOperand(*operand);
            }
            break;
        }
        case llvm::Instruction::Call:
            appendCall(llvm::cast<llvm::CallInst>(instruction));
            break;
        // Opcodes not handled above, such as fcmp, fneg or invoke, fail here.
        default:
            fail(std::string("the instruction ") + instruction.getOpcodeName());
        }
    }
    append('\n');
}

// The alignment is always written, giving for example "load i32, i32* %p, align 4" and "store i32
// %v, i32* %p, align 4".
void Writer::appendMemoryAccess(const llvm::Instruction& instruction)
{
    if (const auto* load = llvm::dyn_cast<llvm::LoadInst>(&instruction)) {
        if (load->isAtomic())
            fail("an atomic load");
        append(load->isVolatile() ? "load volatile "sv : "load "sv);
        appendType(*load->getType());
        append(", "sv);
        appendTypedOperand(*load->getPointerOperand());
        append(", align "sv);
        appendNumber(load->getAlign().value());
        return;
    }
    const auto& store = llvm::cast<llvm::StoreInst>(instruction);
    if (store.isAtomic())
        fail("an atomic store");
    append(store.isVolatile() ? "store volatile "sv : "store "sv);
    appendTypedOperand(*store.getValueOperand());
    append(", "sv);
    appendTypedOperand(*store.getPointerOperand());
    append(", align "sv);
    appendNumber(store.getAlign().value());
}

void Writer::appendCall(const llvm::CallInst& call)
{
    if (call.hasOperandBundles())
        fail("a call with operand bundles");
    const llvm::Value& callee = *call.getCalledOperand();
    if (callee.getType()->getPointerAddressSpace() != 0)
        fail("a call through an address space");
    // The tail marker comes before "call".
    switch (call.getTailCallKind()) {
    case llvm::CallInst::TCK_None: break;
    case llvm::CallInst::TCK_Tail: append("tail "sv); break;
    case llvm::CallInst::TCK_MustTail: append("musttail "sv); break;
    case llvm::CallInst::TCK_NoTail: append("notail "sv); break;
    }
    append("call "sv);
    if (call.getCallingConv() != llvm::CallingConv::C) {
        appendCallingConvention(call.getCallingConv());
        append(' ');
    }
    const llvm::AttributeList attributes = call.getAttributes();
    if (attributes.hasRetAttrs()) {
        appendAttributes(attributes.getRetAttrs());
        append(' ');
    }
    const llvm::FunctionType& type = *call.getFunctionType();
    // A variadic callee needs its whole type to say which arguments are the fixed ones.
    appendType(type.isVarArg() ? static_cast<const llvm::Type&>(type) : *type.getReturnType());
    append(' ');
    appendOperand(callee);
    append('(');
    for (unsigned i = 0; i < call.arg_size(); ++i) {
        if (i)
            append(", "sv);
        appendType(*call.getArgOperand(i)->getType());
        if (const llvm::AttributeSet argument = attributes.getParamAttrs(i); argument.hasAttributes()) {
            append(' ');
            appendAttributes(argument);
        }
        append(' ');
        appendOperand(*call.getArgOperand(i));
    }
    // A musttail call inside a variadic function passes its own variadic arguments on, so the call
    // is written with a trailing ellipsis.
    if (call.isMustTailCall() && call.getFunction()->isVarArg())
        append(call.arg_size() ? ", ..."sv : "..."sv);
    append(')');
    if (attributes.hasFnAttrs()) {
        append(' ');
        appendAttributes(attributes.getFnAttrs());
    }
}

void Writer::writeGlobal(const llvm::GlobalVariable& global)
{
    if (!global.hasName())
        fail("an unnamed global");
    if (global.hasComdat() || global.hasPartition() || global.hasMetadata() || global.hasAttributes())
        fail("a comdat, partition, metadata or attributes");
    appendName('@', global.getName());
    append(" = "sv);
    // A declaration with external linkage is marked "external", since that linkage otherwise
    // writes nothing. Example: "@x = external global i32".
    if (!global.hasInitializer() && global.hasExternalLinkage())
        append("external "sv);
    appendGlobalPrefix(global);
    append(threadLocalText(global.getThreadLocalMode()));
    if (const std::string_view unnamed = unnamedAddrText(global.getUnnamedAddr()); !unnamed.empty()) {
        append(unnamed);
        append(' ');
    }
    if (const unsigned space = global.getAddressSpace()) {
        append("addrspace("sv);
        appendNumber(space);
        append(") "sv);
    }
    if (global.isExternallyInitialized())
        append("externally_initialized "sv);
    // Example: @s = private unnamed_addr constant [3 x i8] c"hi\00", align 1.
    append(global.isConstant() ? "constant "sv : "global "sv);
    appendType(*global.getValueType());
    if (global.hasInitializer()) {
        append(' ');
        appendOperand(*global.getInitializer());
    }
    if (global.hasSection()) {
        append(", section \""sv);
        appendEscaped(toView(global.getSection()));
        append('"');
    }
    if (const llvm::MaybeAlign align = global.getAlign()) {
        append(", align "sv);
        appendNumber(align->value());
    }
    append('\n');
}

void Writer::writeStructDefinition(const llvm::StructType& type)
{
    // The body is written structurally, and any reference to the type inside it is written by
    // name, so a self-referencing struct does not recurse.
    if (type.isLiteral() || !type.hasName())
        fail("a struct type without a name");
    appendName('%', type.getName());
    append(" = type "sv);
    appendStructBody(type);
    append('\n');
}

// Leaves out as it was when the writing fails part way, and says where it failed.
template <typename Write, typename Describe>
void appendAll(std::string& out, Write write, Describe describeSubject)
{
    // The length of out before this call; a failure truncates out back to it, which drops both the
    // partial text and the reserved room.
    const std::size_t start = out.size();
    try {
        Writer writer(out);
        write(writer);
        // Success trims the room that was reserved but not written.
        writer.finish();
    } catch (const tiger_llvm::CodeGenerationError& error) {
        out.resize(start);
        // Adds the subject to the message, for example " in the global 'g'".
        throw tiger_llvm::CodeGenerationError(error.what() + (" in " + describeSubject()));
    } catch (...) {
        out.resize(start);
        throw;
    }
}

// For example "the function 'main'".
std::string describe(std::string_view kind, llvm::StringRef name)
{
    return std::string(kind) + " '" + name.str() + "'";
}

} // namespace

void appendFunction(const llvm::Function& function, std::string& out)
{
    // Callers write the functions of a module in turn.
    if (const llvm::Module* module = function.getParent()) {
        // Prefetches the next function in the module, which the caller is expected to write next.
        if (const auto next = std::next(function.getIterator()); next != module->end())
            prefetch(&*next);
    }
    appendAll(out, [&](Writer& writer) { writer.writeFunction(function); },
              [&] { return describe("the function", function.getName()); });
}

void appendGlobal(const llvm::GlobalVariable& global, std::string& out)
{
    if (const llvm::Module* module = global.getParent()) {
        // Prefetches the next global in the module, which the caller is expected to write next.
        if (const auto next = std::next(global.getIterator()); next != module->global_end())
            prefetch(&*next);
    }
    appendAll(out, [&](Writer& writer) { writer.writeGlobal(global); },
              [&] { return describe("the global", global.getName()); });
}

void appendStructDefinition(const llvm::StructType& type, std::string& out)
{
    appendAll(out, [&](Writer& writer) { writer.writeStructDefinition(type); },
              [&] { return describe("the type", type.hasName() ? type.getName() : llvm::StringRef()); });
}

} // namespace ir_text_writer
