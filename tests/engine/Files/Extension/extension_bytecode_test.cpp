// Bytecode calling extension functions: the function table names them, the
// loader resolves the names to extension ids once the packages are read,
// and the interpreter calls the library with the arguments converted to the
// function's kinds and takes its result.

#include "engine/Files/Code/Collector/GC_Roots.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Code/VM/CCode.h"
#include "engine/Files/Variable/Variable_Global.h"
#include "tests/engine/Files/Extension/extension_test_support.h"
#include "tests/support/BytecodeProgram.h"

namespace {

// Fills one function record of the extension chunk. The bytecode calls the function by name, while
// external is the symbol looked up in the library. In the kinds, as in resultKind, 1 stands for
// text and 2 for a real, which matches the S and D letters of the symbols bound below.
ExtensionChunkFunction BytecodeFunction(std::string name, std::string external, uint32_t id, std::vector<uint32_t> kinds,
                                uint32_t resultKind)
{
    ExtensionChunkFunction f;
    f.name = std::move(name);
    f.externalName = std::move(external);
    f.id = id;
    f.argKinds = std::move(kinds);
    f.resultKind = resultKind;
    return f;
}

// Holds what bytecode needs to run: an empty function table, a global object and a self object.
// Tests load assembly into program_ together with Project() and then start single code entries
// through Run().
class ExtensionBytecodeTest : public ExtensionTest {
protected:
    void SetUp() override
    {
        ExtensionTest::SetUp();
        PlaceInBundle("testext.so");
        BytecodeProgram::ResetTables();
        Function_FreeAll();
        GlobalObject = ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_STRUCT);
        self_ = ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_STRUCT);
        // Both objects are rooted so that a collection during a run keeps them; the pushes are
        // matched by the pop of 2 in TearDown.
        GCRoots_Push(GlobalObject);
        GCRoots_Push(self_);
    }
    void TearDown() override
    {
        GCRoots_Pop(2);
        program_.Unload();
        Code_FreeTable();
        Function_FreeAll();
        GlobalObject = nullptr;
        ExtensionTest::TearDown();
    }

    // A project whose one package binds two functions of the test library.
    static GameDataProject Project()
    {
        ExtensionChunkFile library;
        library.fileName = "testext.dll";
        library.functions = {BytecodeFunction("ext_add", "mix_DD", 1, {2, 2}, 2),
                             BytecodeFunction("ext_text", "mixs_S", 2, {1}, 1)};
        ExtensionChunkPackage package;
        package.folderName = "testext";
        package.name = "TestExt";
        package.files = {library};
        GameDataProject project;
        // extensions is an optional list, so it is assigned as a whole; later code reaches it
        // through ->.
        project.extensions = std::vector<ExtensionChunkPackage>{package};
        return project;
    }

    RValue Run(const char* unit)
    {
        // A text result still owns its string when it is handed back, so the caller has to free
        // it.
        RValue result{};
        program_.Run(unit, reinterpret_cast<CInstance*>(self_), &result);
        return result;
    }

    BytecodeProgram program_;
    ZQObjectBase* self_ = nullptr;
};

TEST_F(ExtensionBytecodeTest, CallsReachTheLibraryWithConvertedArgumentsAndGiveItsResult)
{
    std::string error;
    // Arguments are pushed last first: add pushes 2 and then 1, so ext_add sees a = 1 and b = 2.
    // In the opposite order the sum would be 2000 + 2 + 2 = 2004 instead of 2005.
    ASSERT_TRUE(program_.Load(R"(
.code add
    push.i.e 2
    conv.i.v
    push.d 1
    conv.d.v
    call.i ext_add, 2
    ret.v

.code text
    push.s "4"
    conv.s.v
    call.i ext_text, 1
    ret.v

.code through_value
    push.s "7"
    conv.s.v
    call.i ext_text, 1
    push.d 1
    conv.d.v
    call.i ext_add, 2
    ret.v
)",
                              17, &error, Project()))
        << error;

    RValue sum = Run("add");
    ASSERT_EQ(sum.Kind(), KIND_NUMBER);
    EXPECT_EQ(sum.val, 2005.0); // 2000 + a + 2b with a = 1, b = 2

    RValue text = Run("text");
    ASSERT_EQ(text.Kind(), KIND_STRING);
    // The text "4" arrives as one argument: 1000 for the count plus 1 * 4, given back as text.
    EXPECT_STREQ(RValueString::Text(text.pStr), "1004");
    text.Free();

    // A text passed where the library declares a real is passed as 0.
    RValue chained = Run("through_value");
    ASSERT_EQ(chained.Kind(), KIND_NUMBER);
    // ext_text turns "7" into "1007", which becomes b of ext_add. Passed as 0 it leaves 2000 + 1;
    // parsed as a number it would give 2000 + 1 + 2014 = 4015.
    EXPECT_EQ(chained.val, 2001.0);
}

TEST_F(ExtensionBytecodeTest, AFunctionNoPackageNamesRefusesTheLoad)
{
    std::string error;
    GameDataProject project = Project();
    // Removes ext_text, the last function of the list, and keeps ext_add, so the package is still
    // valid and only the name used by the bytecode is unknown.
    project.extensions->at(0).files.at(0).functions.pop_back();
    EXPECT_FALSE(program_.Load(".code text\n    push.s \"4\"\n    conv.s.v\n    call.i ext_text, 1\n    ret.v\n", 17,
                               &error, project));
    // The error has to name the unresolved function, otherwise a refusal for some other reason
    // would pass as well.
    EXPECT_NE(error.find("ext_text"), std::string::npos) << error;
}

} // namespace
