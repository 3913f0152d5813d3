// The exception factories before the VM's exceptions are ready (the state of every unit
// test: no Java class can be loaded here), the out-of-memory handler, the record of the
// last NoClassDefFoundError, and start-up when the exception classes cannot be had.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Execution/Errors/ooCatchHandler.h"
#include "Execution/Linkage/ooTransitionVector.h"
#include "Execution/Errors/ooVMExceptions.h"
#include "Execution/Linkage/ooWellKnown.h"
#include "varne.h"

namespace {

// Shared by the tests because the handler is a plain function pointer and cannot carry state.
// SetUp sets it back to 0.
int gHandlerCalls = 0;
void CountingHandler() { gHandlerCalls++; }
void OtherHandler() {}

// Keeps the out-of-memory handler from leaking between tests: each one starts with no handler
// installed and with the count at 0, and the handler found at the start is put back at the end.
class VMExceptionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The expectations of null results hold only while the exceptions are not ready, so a
        // program that has already initialised them stops here.
        ASSERT_FALSE(ooException::sReady);
        gHandlerCalls = 0;
        // Installing a handler returns the one it replaces, so this one call both saves the
        // previous handler and removes it.
        fPreviousHandler = VarneSetOutOfMemoryHandler(nullptr);
    }
    void TearDown() override { VarneSetOutOfMemoryHandler(fPreviousHandler); }
    VarneOutOfMemoryHandler fPreviousHandler = nullptr;
};

// Every factory, called with arguments that would give it a message.
const std::vector<std::pair<const char*, std::function<ooObject*()>>>& AllFactories() {
    static const std::vector<std::pair<const char*, std::function<ooObject*()>>> factories = {
        {"InternalError", [] { return NewInternalError("here", 1); }},
        {"OutOfMemoryError", [] { return NewOutOfMemoryError(); }},
        {"preallocated OutOfMemoryError", [] { return GetPreallocatedOutOfMemoryError(); }},
        {"StackOverflowError", [] { return NewStackOverflowError(); }},
        {"InterruptedException", [] { return NewInterruptedException(); }},
        {"NullPointerException", [] { return NewNullPointerException(); }},
        {"VirtualMachineError", [] { return NewVirtualMachineError(); }},
        {"IllegalArgumentException", [] { return NewIllegalArgumentException(); }},
        {"IllegalThreadStateException", [] { return NewIllegalThreadStateException(); }},
        {"IndexOutOfBoundsException", [] { return NewIndexOutOfBoundsException(); }},
        {"StringIndexOutOfBoundsException", [] { return NewStringIndexOutOfBoundsException(); }},
        {"ArrayIndexOutOfBoundsException", [] { return NewArrayIndexOutOfBoundsException(); }},
        {"NegativeArraySizeException", [] { return NewNegativeArraySizeException(); }},
        {"LinkageError", [] { return NewLinkageError(); }},
        {"IOException", [] { return NewIOException(); }},
        {"InterruptedIOException", [] { return NewInterruptedIOException(); }},
        {"IllegalMonitorStateException", [] { return NewIllegalMonitorStateException(); }},
        {"ArrayStoreException", [] { return NewArrayStoreException(); }},
        {"UTFDataFormatException", [] { return NewUTFDataFormatException(); }},
        {"DataFormatException", [] { return NewDataFormatException(); }},
        {"ArithmeticException", [] { return NewArithmeticException(); }},
        {"ClassFormatError", [] { return NewClassFormatError("Invalid class file length"); }},
        {"VerifyError", [] { return NewVerifyError("bad"); }},
        {"NoClassDefFoundError", [] { return NewNoClassDefFoundError("a/B"); }},
        {"ClassNotFoundException", [] { return NewClassNotFoundException("a.B"); }},
        {"IllegalAccessException", [] { return NewIllegalAccessException("x"); }},
        {"IllegalAccessError", [] { return NewIllegalAccessError("x"); }},
        {"IncompatibleClassChangeError", [] { return NewIncompatibleClassChangeError("x"); }},
        {"AbstractMethodError", [] { return NewAbstractMethodError("x"); }},
        {"IOException with message", [] { return NewIOExceptionWithMessage("x"); }},
        {"UnknownHostException", [] { return NewUnknownHostException("x"); }},
        {"ConnectException", [] { return NewConnectException("x"); }},
        {"BindException", [] { return NewBindException("x"); }},
        {"NoRouteToHostException", [] { return NewNoRouteToHostException("x"); }},
        {"ProtocolException", [] { return NewProtocolException("x"); }},
        {"SocketTimeoutException", [] { return NewSocketTimeoutException("x"); }},
        {"SocketException", [] { return NewSocketException("x"); }},
        {"NoClassDefFoundError from string", [] { return NewNoClassDefFoundErrorFromString(nullptr); }},
        {"ClassCircularityError", [] { return NewClassCircularityError(nullptr); }},
        {"IncompatibleClassChangeError from string", [] { return NewIncompatibleClassChangeErrorFromString(nullptr); }},
        {"InstantiationError", [] { return NewInstantiationError(nullptr); }},
        {"InstantiationException", [] { return NewInstantiationException(nullptr); }},
        {"NumberFormatException", [] { return NewNumberFormatException(nullptr); }},
        {"FileNotFoundException", [] { return NewFileNotFoundException(nullptr); }},
        {"CloneNotSupportedException", [] { return NewCloneNotSupportedException(nullptr); }},
        {"ClassCastException", [] { return NewClassCastException(nullptr); }},
        {"UTFDataFormatException with message", [] { return NewUTFDataFormatExceptionWithMessage(nullptr); }},
        {"TypeNotFoundException", [] { return NewTypeNotFoundException(nullptr); }},
        {"AnnotationFormatError", [] { return NewAnnotationFormatError(nullptr); }},
        {"NoSuchMethodError", [] { return NewNoSuchMethodError("a/B", "m", "(I)V"); }},
        {"NoSuchMethodError of a class record", [] { return NewNoSuchMethodError(static_cast<ooClass*>(nullptr), nullptr, nullptr); }},
        {"NoSuchFieldError of a class record", [] { return NewNoSuchFieldError(static_cast<ooClass*>(nullptr), nullptr); }},
        {"NoSuchMethodException", [] { return NewNoSuchMethodException("a/B", "m"); }},
        {"NoSuchFieldError", [] { return NewNoSuchFieldError("a/B", "f"); }},
        {"NoSuchFieldException", [] { return NewNoSuchFieldException("a/B", "f"); }},
        {"AbstractMethodError for member", [] { return NewAbstractMethodErrorForMember("a/B", "m"); }},
        {"InvalidClassException", [] { return NewInvalidClassException("a/B", nullptr); }},
        {"ExceptionInInitializerError", [] { return NewExceptionInInitializerError(nullptr); }},
        {"EnumConstantNotPresentException", [] { return NewEnumConstantNotPresentException(nullptr, nullptr); }},
        {"InvocationTargetException", [] { return NewInvocationTargetException(nullptr, nullptr); }},
    };
    return factories;
}

// Before start-up has preallocated its exceptions nothing is made and nothing is loaded:
// no row is called (a call would throw here, there being no class loader).
TEST_F(VMExceptionsTest, BeforeStartUpEveryFactoryMakesNothingAndTouchesNoRow) {
    for (const auto& factory : AllFactories()) {
        ooCatchHandler record;
        // Starts as 1, which no factory should return, so a null afterwards proves that the
        // factory came back with null and was not cut short by a throw. It is volatile because it
        // is assigned after OO_TRY and read after a possible jump.
        ooObject* volatile made = reinterpret_cast<ooObject*>(1);
        if (OO_TRY(record)) made = factory.second();
        // The record is popped whether the factory returned or threw, so the next round starts
        // with a clean chain and one failure does not spoil the rest.
        PopInterpreterTryFrame(&record);
        EXPECT_EQ(record.fType, nullptr) << factory.first << " threw";
        EXPECT_EQ(made, nullptr) << factory.first;
    }
}

TEST_F(VMExceptionsTest, TheEmbeddersCodesMakeNothingBeforeStartUp) {
    // The range takes in -1 as well, so a negative code must also give null.
    for (int code = -1; code <= 12; code++) EXPECT_EQ(VarneNewException(code), nullptr) << code;
}

TEST_F(VMExceptionsTest, InstallingTheHandlerReturnsThePreviousOne) {
    // SetUp has removed any handler, so the first call has null to return. After that each call
    // must hand back exactly the handler installed by the one before.
    EXPECT_EQ(VarneSetOutOfMemoryHandler(CountingHandler), nullptr);
    EXPECT_EQ(VarneSetOutOfMemoryHandler(OtherHandler), CountingHandler);
    EXPECT_EQ(VarneSetOutOfMemoryHandler(nullptr), OtherHandler);
}

// The handler runs once per out-of-memory request, before anything is made, and for no
// other exception.
TEST_F(VMExceptionsTest, TheHandlerIsCalledOnceForEachOutOfMemoryRequestOnly) {
    VarneSetOutOfMemoryHandler(CountingHandler);
    // The result is ignored: it is null at this stage, and the point is that the handler is called
    // although no object can be made.
    NewOutOfMemoryError();
    EXPECT_EQ(gHandlerCalls, 1);
    GetPreallocatedOutOfMemoryError();
    EXPECT_EQ(gHandlerCalls, 2);
    // Codes 2 and 3 both count as out-of-memory requests, so the public entry point must raise the
    // count from 2 to 3 and then to 4.
    VarneNewException(2);
    EXPECT_EQ(gHandlerCalls, 3);
    VarneNewException(3);
    EXPECT_EQ(gHandlerCalls, 4);
    // The remaining codes from 0 to 12 and two unrelated factories must leave the count at 4.
    for (int code : {0, 1, 4, 5, 6, 7, 8, 9, 10, 11, 12}) VarneNewException(code);
    NewNullPointerException();
    NewInternalError("here", 1);
    EXPECT_EQ(gHandlerCalls, 4);
    // With the handler removed, an out-of-memory request must still be accepted and simply call
    // nothing.
    VarneSetOutOfMemoryHandler(nullptr);
    NewOutOfMemoryError();
    EXPECT_EQ(gHandlerCalls, 4);
}

TEST_F(VMExceptionsTest, NoClassDefFoundErrorRecordsTheClassNameEvenWhenNothingIsMade) {
    std::string longName(150, 'c');
    NewNoClassDefFoundError(longName.c_str());
    // Fatal on purpose: the next line builds a std::string from this pointer, which is undefined
    // for null.
    ASSERT_NE(ooException::GetLastNoClassDefError(), nullptr);
    // The record keeps the first 99 of the 150 characters, so a long name is cut and not refused.
    EXPECT_EQ(std::string(ooException::GetLastNoClassDefError()), longName.substr(0, 99));
    NewNoClassDefFoundError("a/B");
    EXPECT_STREQ(ooException::GetLastNoClassDefError(), "a/B");
    // The name "a/B" recorded just before must not survive this call. An empty record is reported
    // as null, not as an empty string.
    NewNoClassDefFoundErrorFromString(nullptr);
    EXPECT_EQ(ooException::GetLastNoClassDefError(), nullptr) << "a null name records the empty string";
}

// A class library without the core exception classes: every class row is refused, as the
// row of a missing class throws NoClassDefFoundError.
std::vector<std::string> gRequested;
// Stands in for the loader: it logs the class asked for and then throws the class name as text. It
// does not return, so no row is ever resolved. The name is logged first, since nothing after the
// throw would run.
void* RefuseEveryClass(ooTransitionVector* vector, void*) {
    gRequested.push_back(static_cast<const char*>(vector->fClass));
    ooThrowException(kThrowTagConstText, vector->fClass);
}

TEST_F(VMExceptionsTest, StartUpFailsWhenTheExceptionClassesCannotBeLoaded) {
    // The refusing resolver is put in before the symbols are set up, and the log is emptied after
    // that, so it holds only what InitVMExceptions asks for.
    ooTransitionVectorResolver previous = ooTransitionVector_SetResolver(RefuseEveryClass);
    InitWellKnownSymbols();
    gRequested.clear();
    // Leaves a name in the record so that the last check can tell a record cleared by start-up
    // from one that was empty all along.
    NewNoClassDefFoundError("left/Over");
    VarneSetOutOfMemoryHandler(CountingHandler);

    ooCatchHandler record;
    // Written after OO_TRY and read after the throw lands, hence volatile. It stays false unless
    // InitVMExceptions comes back normally.
    volatile bool returned = false;
    if (OO_TRY(record)) {
        InitVMExceptions();
        returned = true;
    }
    PopInterpreterTryFrame(&record);

    EXPECT_FALSE(returned) << "start-up must not go on with factories that make nothing";
    EXPECT_STREQ(record.fType, kThrowTagConstText);
    // The payload names the class that stopped start-up. It is the second name in the log, so the
    // refusal of the first, OutOfMemoryError, was swallowed and did not reach this frame.
    EXPECT_STREQ(static_cast<const char*>(record.fValue), "java/lang/InternalError")
        << "what stopped the preallocation reaches start-up's try frame";
    // The load step gives up silently at its first failure; the preallocation is then
    // stopped by its own first class.
    EXPECT_EQ(gRequested, (std::vector<std::string>{"java/lang/OutOfMemoryError", "java/lang/InternalError"}));
    // A failed start-up must leave the not-ready state intact, since the factories test it to
    // decide whether to make nothing.
    EXPECT_FALSE(ooException::sReady);
    EXPECT_EQ(ooException::sInternalError, nullptr);
    // This is the one request that calls the handler here. The count of 1 checked next therefore
    // also shows that the failed start-up did not call it.
    EXPECT_EQ(GetPreallocatedOutOfMemoryError(), nullptr);
    EXPECT_EQ(gHandlerCalls, 1) << "asking for the preallocated error still calls the handler";
    EXPECT_EQ(NewNullPointerException(), nullptr);
    EXPECT_EQ(ooException::GetLastNoClassDefError(), nullptr) << "start-up clears the record";

    // The symbols are set up again and the earlier resolver is put back, because later tests run
    // in the same process and must not meet the refusing one.
    InitWellKnownSymbols();
    ooTransitionVector_SetResolver(previous);
}

}  // namespace
