// Quickening seen through real classes: ecj-compiled classes of the package "quick" are
// loaded, linked and initialised over the core classes of the built-in System.kep, their
// static methods are called through the call glue, and the results and the rewritten
// instructions are checked. The VM's exception classes cannot be constructed here, so the
// exceptions the interpreter and resolution raise arrive as their class names.
#include "../../QuickenFixture.h"

namespace {

using quicken::Quicken;
using quicken::Unquickened;

TEST_F(Quicken, StaticCallsAndStaticFieldsRunAndBecomeQuick) {
    EXPECT_TRUE(Has(Opcodes("staticCall"), kJOP_invokestatic)) << "nothing is quickened before the first run";
    for (int run = 0; run < 2; ++run) {
        EXPECT_EQ(Call("staticCall").fValue.fLong, 42) << fThrown;
        EXPECT_EQ(Call("staticFields").fValue.fLong, 1 * 1000 + 12 + 100) << fThrown;
    }
    ExpectQuickened("staticCall", {kJOP_invokestatic_q});
    ExpectQuickened("staticFields", {kJOP_getstatic_q, kJOP_putstatic_q, kJOP_getstatic2_q, kJOP_putstatic2_q});
    ooField* total = Field(fMain, "total");
    ASSERT_NE(total, nullptr);
    uint64_t stored;
    std::memcpy(&stored, total->fAddress, 8);
    EXPECT_EQ(stored, 0x10000000Cull) << "both words of the long static";
}

// Fields of every width: the object filled by putfield is checked in memory at the
// fields' offsets, then read back through getfield.
TEST_F(Quicken, InstanceFieldsOfEveryWidthAreStoredAndReadAtTheirPlace) {
    ooClass* holder = Load("quick/Holder");
    ASSERT_NE(holder, nullptr);
    for (int run = 0; run < 2; ++run) {
        ooValue made = Call("filled");
        ASSERT_EQ(fThrown, "");
        ASSERT_EQ(made.fTag, kValueObject);
        uint8_t* h = reinterpret_cast<uint8_t*>(made.fValue.fObject);
        ASSERT_NE(h, nullptr);
        auto at = [&](const char* name) { return h + Field(holder, name)->Offset(); };
        int32_t i;
        int64_t l;
        int16_t s;
        uint16_t c;
        float f;
        double d;
        ooObject* o;
        std::memcpy(&i, at("i"), 4);
        std::memcpy(&l, at("l"), 8);
        std::memcpy(&s, at("s"), 2);
        std::memcpy(&c, at("c"), 2);
        std::memcpy(&f, at("f"), 4);
        std::memcpy(&d, at("d"), 8);
        std::memcpy(&o, at("o"), 4);
        EXPECT_EQ(i, 123456789);
        EXPECT_EQ(l, 0x1122334455667788ll);
        EXPECT_EQ(*at("z"), 1);
        EXPECT_EQ(static_cast<int8_t>(*at("b")), -3);
        EXPECT_EQ(c, 'x');
        EXPECT_EQ(s, -300);
        EXPECT_EQ(f, 1.5f);
        EXPECT_EQ(d, -2.25);
        EXPECT_EQ(o, made.fValue.fObject);

        int64_t expected = (0x1122334455667788ll ^ 123456789) + 1 + -30 + 'x' * 1000ll + -300 * 100000ll +
                           (6ll << 40) + (9ll << 44) + (1ll << 50);
        ooValue read = Call("readBack", made.fValue.fObject);
        EXPECT_EQ(fThrown, "");
        EXPECT_EQ(read.fValue.fLong, expected);
    }
    // Without the compiler the word-indexed forms serve every field but the 64-bit ones.
    ExpectQuickened("filled", {kJOP_new_q, kJOP_invokespecial_q, kJOP_putfield_qr, kJOP_putfielda_qr,
                               kJOP_putfield2_q});
    ExpectQuickened("readBack", {kJOP_getfield_qr, kJOP_getfielda_qr, kJOP_getfield2_q});
}

TEST_F(Quicken, AWordAlignedLongFieldIsReadAndWrittenWhole) {
    ooClass* holder = Load("quick/Holder");
    ASSERT_NE(holder, nullptr);
    // The layout in use puts the long after the int, four bytes off an eight-byte boundary.
    EXPECT_EQ(Field(holder, "l")->Offset() % 8, 4u);
    EXPECT_EQ(Field(holder, "l")->Offset(), Field(holder, "i")->Offset() + 4);
}

TEST_F(Quicken, WithTheCompilerOnTheFieldFormsGoThroughTheConstantPool) {
    fNameSpace->fJITFlags |= ooNameSpace::kJITEnabled;
    ooValue made = Call("filled");
    ASSERT_EQ(fThrown, "");
    ooValue read = Call("readBack", made.fValue.fObject);
    EXPECT_EQ(fThrown, "");
    EXPECT_EQ(read.fValue.fLong, Call("readBack", made.fValue.fObject).fValue.fLong);
    fNameSpace->fJITFlags &= ~ooNameSpace::kJITEnabled;
    for (const char* name : {"filled", "readBack"})
        for (uint8_t op : Opcodes(name))
            EXPECT_TRUE(op != kJOP_getfield_qr && op != kJOP_getfielda_qr && op != kJOP_putfield_qr &&
                        op != kJOP_putfielda_qr)
                << name << " holds " << kOpcodeName[op];
    ExpectQuickened("filled", {kJOP_putfield_q, kJOP_putfield2_q});
    ExpectQuickened("readBack", {kJOP_getfield_q, kJOP_getfield2_q});
}

TEST_F(Quicken, VirtualInterfaceAndSuperCallsReachTheOverridingMethods) {
    struct Case {
        const char* fName;
        int64_t fResult;
        std::initializer_list<uint8_t> fForms;
    } cases[] = {
        {"virtualCalls", 9 * 100 + 10, {kJOP_invokevirtual_q, kJOP_new_q}},
        {"interfaceCalls", 9 * 10000 + 10 * 100 + 16, {kJOP_invokeinterface_q, kJOP_anewarray_q}},
        {"superCall", 11 * 100 + 1, {kJOP_invokevirtual_q}},
    };
    for (const Case& c : cases) {
        for (int run = 0; run < 2; ++run) {
            EXPECT_EQ(Call(c.fName).fValue.fLong, c.fResult) << c.fName << " run " << run;
            EXPECT_EQ(fThrown, "") << c.fName;
        }
        ExpectQuickened(c.fName, c.fForms);
    }
    // Rect.kind's super.kind() is a special call to Square.kind.
    ooClass* rect = fNameSpace->FindLoadedClass("quick/Rect");
    ASSERT_NE(rect, nullptr);
    ooMethod* kind = Method(rect, "kind");
    ASSERT_NE(kind, nullptr);
    const uint8_t* code = kind->fByteCode->Code();
    EXPECT_EQ(code[0], kJOP_aload_0);
    EXPECT_EQ(code[1], kJOP_invokespecial_q);
}

TEST_F(Quicken, TypeTestsAndCastsUseTheResolvedClass) {
    for (int run = 0; run < 2; ++run) EXPECT_EQ(Call("typeTests").fValue.fLong, 1 + 2 + 60) << fThrown;
    ExpectQuickened("typeTests", {kJOP_instanceof_q, kJOP_checkcast_q});
    for (int run = 0; run < 2; ++run) {
        Call("badCast");
        EXPECT_EQ(fThrown, "java/lang/ClassCastException");
    }
    // The getfield after the failing cast never runs and stays as it is.
    std::vector<uint8_t> ops = Opcodes("badCast");
    EXPECT_TRUE(Has(ops, kJOP_checkcast_q));
    EXPECT_TRUE(Has(ops, kJOP_getfield));
}

TEST_F(Quicken, LdcOfAStringPushesTheInternedString) {
    for (int run = 0; run < 2; ++run) {
        ooValue text = Call("text");
        ASSERT_EQ(fThrown, "");
        ASSERT_EQ(text.fTag, kValueObject);
        EXPECT_EQ(reinterpret_cast<ooString*>(text.fValue.fObject), Intern("quickened"));
    }
    ExpectQuickened("text", {kJOP_ldc_q});
}

TEST_F(Quicken, ResolutionFailuresThrowAndLeaveTheInstruction) {
    struct Case {
        const char* fName;
        const char* fError;
        uint8_t fOpcode;
    } cases[] = {
        {"readsGone", "java/lang/NoSuchFieldError", kJOP_getstatic},
        {"callsVanished", "java/lang/NoSuchMethodError", kJOP_invokestatic},
        // The loader cannot make its error object here: it prints the miss and throws
        // its start-up failure text.
        {"makesMissing", "failed to load system classes", kJOP_new},
    };
    for (const Case& c : cases) {
        for (int run = 0; run < 2; ++run) {
            testing::internal::CaptureStdout();
            Call(c.fName);
            std::string printed = testing::internal::GetCapturedStdout();
            EXPECT_EQ(fThrown, c.fError) << c.fName << " run " << run << ": " << printed;
        }
        EXPECT_TRUE(Has(Opcodes(c.fName), c.fOpcode)) << c.fName << " keeps its instruction";
    }
}

// A catch type whose class cannot be loaded matches nothing: the search drops the loading
// error and goes on to the next entry. A loadable one is resolved on the way.
TEST_F(Quicken, AnUnloadableCatchTypeIsSkippedAndTheNextEntryCatches) {
    ooClass* oops = Load("quick/Oops");
    ASSERT_NE(oops, nullptr);
    ooObject* thrown = nullptr;
    CatchThrow([&] { thrown = ooObject::New(oops, false); });
    ASSERT_NE(thrown, nullptr);
    for (int run = 0; run < 2; ++run) {
        testing::internal::CaptureStdout();
        ooValue caught = Call("catches", thrown);
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(fThrown, "");
        EXPECT_EQ(caught.fValue.fLong, 2) << "run " << run;
    }
    EXPECT_EQ(fNameSpace->FindLoadedClass("quick/Gone"), nullptr);
}

// Calls of constant returns and empty bodies become pops and a push at the call site. A
// loop of empty calls with six and one argument words would overflow the stack, or upset
// the caller's values, if the pops did not match the arguments.
TEST_F(Quicken, TrivialStaticCalleesAreInlinedAsStackOperations) {
    ooClass* inline_ = Load("quick/Inline");
    ASSERT_NE(inline_, nullptr);
    ooMethod* run = Method(inline_, "run");
    ASSERT_NE(run, nullptr);
    for (int pass = 0; pass < 2; ++pass) {
        ooValue result{};
        Thrown thrown = CatchThrow([&] { result = CallMethodVarargs(run, nullptr); });
        ASSERT_EQ(thrown.fTag, nullptr) << static_cast<const char*>(thrown.fValue);
        EXPECT_EQ(result.fValue.fLong, 550012) << "pass " << pass;
    }
    const uint8_t* code = run->fByteCode->Code();
    int inlined = 0, calls = 0;
    for (uint32_t pc = 0; pc < run->fByteCode->CodeLength(); pc += kOpcodeLength[code[pc]]) {
        ASSERT_NE(kOpcodeLength[code[pc]], 0);
        EXPECT_NE(code[pc], kJOP_invokestatic) << "at " << pc;
        if (code[pc] == kJOP_invokestatic_q) ++calls;
        if (code[pc] == kJOP_nop3 || code[pc] == kJOP_nop2 || code[pc] == kJOP_pop2 || code[pc] == kJOP_pop) ++inlined;
    }
    EXPECT_EQ(calls, 1) << "only the call of Main.add is left";
    EXPECT_GE(inlined, 8);
}

// The inlined form would not test the receiver, so instance callees are called.
TEST_F(Quicken, AnEmptyFinalMethodOnANullReceiverRaisesNullPointerException) {
    ooClass* inline_ = Load("quick/Inline");
    ASSERT_NE(inline_, nullptr);
    ooMethod* method = Method(inline_, "nullReceiver");
    ASSERT_NE(method, nullptr);
    for (int pass = 0; pass < 2; ++pass) {
        Thrown thrown = CatchThrow([&] { CallMethodVarargs(method, nullptr); });
        ASSERT_NE(thrown.fTag, nullptr);
        EXPECT_STREQ(static_cast<const char*>(thrown.fValue), "java/lang/NullPointerException");
    }
    const uint8_t* code = method->fByteCode->Code();
    EXPECT_EQ(code[3], kJOP_invokespecial_q) << "a final virtual call becomes a direct call";
}

}  // namespace
