// The annotation builders over parsed annotation records made by hand: each element-value
// kind becomes its Java value, values that do not fit their element are refused with the
// exception the kind calls for, and annotations, annotation lists and parameter annotations
// are made (or left out) as a whole.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "../Classes/ClassNativesFixture.h"
#include "ClassLoading/Parser/ooAnnotation.h"
#include "ClassLoading/Records/ooValue.h"
#include "Native/Reflect/ooAnnotationObjects.h"
#include "Native/Reflect/ooReflectInvoke.h"

namespace {

// The tests lay out parsed annotation records by hand in plain memory and pass them to the
// builders, with fDeclaring as the declaring class. Outcome runs a call and gives the name of the
// exception it threw, or an empty string for none. Finished annotations are read back by calling
// the element methods of fMarked on them, through Element. The records are blocks that Keep
// collects in fBlocks, and they stay valid until TearDown, because values point to other blocks
// and annotations may read them late.
class AnnotationBuilders : public ClassNatives {
protected:
    void SetUp() override {
        ClassNatives::SetUp();
        fDeclaring = Load("classes/Reflected");
        fMarked = Load("classes/Marked");
        ASSERT_NE(fDeclaring, nullptr);
        ASSERT_NE(fMarked, nullptr);
        // The eight wrapper classes are loaded up front, so a missing one stops the test here and
        // does not show up as a wrong outcome in some case.
        for (const char* wrapper : {"java/lang/Boolean", "java/lang/Byte", "java/lang/Character", "java/lang/Short",
                                    "java/lang/Integer", "java/lang/Long", "java/lang/Float", "java/lang/Double"})
            ASSERT_NE(Load(wrapper), nullptr) << wrapper;
    }
    void TearDown() override {
        // Objects built from these records must not be used after this point.
        for (void* block : fBlocks) std::free(block);
        ClassNatives::TearDown();
    }

    ooString* Name(const char* text) { return fNameSpace->Intern(text, -1); }
    // The value fills the payload as a full 64-bit integer whatever the tag, so an int of -2 is
    // stored sign-extended. memcpy is used because the payload is an array of 32-bit words and not
    // an int64_t.
    static ooElementValue Integer(char tag, int64_t value) {
        ooElementValue v{};
        std::memcpy(v.fPayload, &value, 8);
        v.fTag = static_cast<uint32_t>(tag);
        return v;
    }
    // Even a float element carries its value as a double; the tag alone tells 'F' from 'D'.
    static ooElementValue Floating(char tag, double value) {
        ooElementValue v{};
        std::memcpy(v.fPayload, &value, 8);
        v.fTag = static_cast<uint32_t>(tag);
        return v;
    }
    // The payload holds pointers to interned names, cast to 32 bits, so this layout needs 32-bit
    // pointers. The first word is the text of a string or the descriptor of a type. The second is
    // used for an enum, where it names the constant, and is 0 otherwise.
    ooElementValue Named(char tag, const char* text, const char* second = nullptr) {
        ooElementValue v{};
        v.fPayload[0] = reinterpret_cast<uint32_t>(Name(text));
        v.fPayload[1] = second != nullptr ? reinterpret_cast<uint32_t>(Name(second)) : 0;
        v.fTag = static_cast<uint32_t>(tag);
        return v;
    }
    // The first payload word points to a block with copies of the elements, and the second is
    // their number. An element that is itself an array keeps pointing to its own block.
    ooElementValue Array(std::vector<ooElementValue> elements) {
        // One element more than needed is allocated, so that an empty array also gets a real
        // block: calloc of zero elements may return null.
        auto* block = static_cast<ooElementValue*>(Keep(std::calloc(elements.size() + 1, sizeof(ooElementValue))));
        for (size_t i = 0; i < elements.size(); ++i) block[i] = elements[i];
        ooElementValue v{};
        v.fPayload[0] = reinterpret_cast<uint32_t>(block);
        v.fPayload[1] = static_cast<uint32_t>(elements.size());
        v.fTag = '[';
        return v;
    }
    // Makes one record with its pairs behind it in the same block. Room for at least one pair is
    // asked for even when there are none, while fPairCount stays 0.
    ooAnnotation* Annotation(const char* type, std::vector<std::pair<const char*, ooElementValue>> pairs) {
        uint16_t count = static_cast<uint16_t>(pairs.size());
        auto* a = static_cast<ooAnnotation*>(Keep(std::calloc(1, ooAnnotation::SizeFor(count > 0 ? count : 1))));
        a->fTypeName = Name(type);
        a->fPairCount = count;
        for (uint16_t i = 0; i < count; ++i) {
            a->fPairs[i].fName = Name(pairs[i].first);
            a->fPairs[i].fValue = pairs[i].second;
        }
        return a;
    }
    // The items are stored as pointers, so each annotation stays a block of its own, freed
    // separately.
    ooAnnotationList* List(std::vector<ooAnnotation*> items) {
        uint16_t count = static_cast<uint16_t>(items.size());
        auto* list = static_cast<ooAnnotationList*>(Keep(std::calloc(1, ooAnnotationList::SizeFor(count))));
        list->fCount = count;
        for (uint16_t i = 0; i < count; ++i) list->fItems[i] = items[i];
        return list;
    }
    static ooValue Boxed(ooObject* object) {
        // Starting from a long of 0 clears the whole value before the pointer is set.
        ooValue value = ooValue_OfLong(kValueObject, 0);
        value.fValue.fObject = object;
        return value;
    }
    // Hands the block back, so that it can be wrapped around the calloc call that makes it.
    void* Keep(void* block) {
        fBlocks.push_back(block);
        return block;
    }

    // The value an element method of the annotation instance answers.
    ooValue Element(ooObject* annotation, const char* name) {
        // The method is looked up in the annotation type and not in the class of the instance, and
        // is then invoked on the instance.
        ooMethod* method = ooClass::FindMethod(fMarked, Name(name), nullptr, false, false);
        EXPECT_NE(method, nullptr) << name;
        ooValue value{};
        EXPECT_EQ(Outcome([&] { value = ooObject_Invoke(ooMethod::NewReflectObject(method), annotation, nullptr, 0); }),
                  "")
            << name;
        return value;
    }

    ooClass* fDeclaring = nullptr;
    ooClass* fMarked = nullptr;
    std::vector<void*> fBlocks;
};

// Each kind of element value with the class it is expected as: the class of the value made
// and, for a refused value, the exception.
TEST_F(AnnotationBuilders, ElementValuesBecomeTheirJavaValuesOrAreRefused) {
    // An empty fOutcome means the value must be made, and fClass is then compared. With an
    // exception named there, fClass is not looked at.
    struct Case {
        const char* fLabel;
        const char* fExpected;  // the expected class by internal name
        ooElementValue fValue;
        std::string fOutcome;
        std::string fClass;  // the class of the value made; "null" for none
    };
    // This table checks classes and exceptions; the values themselves are checked in the next
    // test. In the mixed array the first element fits and the second does not, and the array as a
    // whole is refused. An unknown tag is no error: it gives null.
    const Case cases[] = {
        {"int", "java/lang/Integer", Integer('I', 42), "", "java/lang/Integer"},
        {"float", "java/lang/Float", Floating('F', 1.5), "", "java/lang/Float"},
        {"boolean false", "java/lang/Boolean", Integer('Z', 0), "", "java/lang/Boolean"},
        {"long", "java/lang/Long", Integer('J', int64_t(1) << 40), "", "java/lang/Long"},
        {"char", "java/lang/Character", Integer('C', 'x'), "", "java/lang/Character"},
        {"string", "java/lang/String", Named('s', "text"), "", "java/lang/String"},
        {"class", "java/lang/Class", Named('c', "Ljava/lang/String;"), "", "java/lang/Class"},
        {"class not there", "java/lang/Class", Named('c', "Lno/such/Type;"), "java/lang/TypeNotFoundException", ""},
        {"enum", "classes/Reflected$Color", Named('e', "Lclasses/Reflected$Color;", "GREEN"), "",
         "classes/Reflected$Color"},
        {"enum constant not there", "classes/Reflected$Color", Named('e', "Lclasses/Reflected$Color;", "PURPLE"),
         "java/lang/EnumConstantNotPresentException", ""},
        {"enum of a type that is no enum", "java/lang/String", Named('e', "Ljava/lang/String;", "CASE_INSENSITIVE_ORDER"),
         "java/lang/annotation/AnnotationFormatError", ""},
        {"int array", "[I", Array({Integer('I', 1), Integer('I', -2)}), "", "[I"},
        {"string array", "[Ljava/lang/String;", Array({Named('s', "a"), Named('s', "b")}), "", "[Ljava/lang/String;"},
        {"empty array", "[I", Array({}), "", "[I"},
        {"long in an int array", "[I", Array({Integer('I', 1), Integer('J', 2)}), "java/lang/ArrayStoreException", ""},
        {"int in a string array", "[Ljava/lang/String;", Array({Integer('I', 1)}), "java/lang/ArrayStoreException",
         ""},
        {"array for an element that is no array", "java/lang/Integer", Array({Integer('I', 1)}),
         "java/lang/annotation/AnnotationFormatError", ""},
        {"unknown tag", "java/lang/Integer", Integer('x', 1), "", "null"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fLabel);
        // The expected class is loaded outside Outcome, so a failure here is not taken for the
        // builder's own exception.
        ooClass* expected = Load(c.fExpected);
        ASSERT_NE(expected, nullptr);
        ooObject* made = nullptr;
        EXPECT_EQ(Outcome([&] { made = MakeAnnotationValue(fDeclaring, expected, &c.fValue); }), c.fOutcome);
        if (!c.fOutcome.empty()) continue;
        EXPECT_EQ(made != nullptr ? std::string(ooObject_ClassName(made)) : "null", c.fClass);
    }
}

TEST_F(AnnotationBuilders, PrimitiveAndArrayPayloadsKeepTheirValues) {
    ooValue value{};
    ooObject* made = nullptr;
    const ooElementValue half = Floating('F', 1.5);
    ASSERT_EQ(Outcome([&] { made = MakeAnnotationValue(fDeclaring, Load("java/lang/Float"), &half); }), "");
    // Unwrapping turns the Float back into a tagged value, whose number is held as a double. 1.5
    // is exact in both widths, so it can be compared for equality.
    ASSERT_EQ(Outcome([&] { value = ooValue_Unwrap(Boxed(made), 0); }), "");
    EXPECT_EQ(value.fTag, kValueFloat);
    EXPECT_EQ(value.fValue.fDouble, 1.5);

    const ooElementValue numbers = Array({Integer('I', 7), Integer('I', -9)});
    ooArray* array = nullptr;
    ASSERT_EQ(Outcome([&] { array = reinterpret_cast<ooArray*>(MakeAnnotationValue(fDeclaring, Load("[I"), &numbers)); }),
              "");
    ASSERT_EQ(array->fLength, 2);
    EXPECT_EQ(array->fInt[0], 7);
    // The negative number shows that the sign survives the step from the 64-bit payload to a
    // 32-bit int.
    EXPECT_EQ(array->fInt[1], -9);
}

TEST_F(AnnotationBuilders, AnnotationsAnswerTheirElementsAndDefaults) {
    // The three pairs differ on purpose: two name elements of the type, while "undeclared" names
    // none and must not make the build fail. "label" is not given at all, so it has to answer its
    // default.
    ooAnnotation* given = Annotation("Lclasses/Marked;", {{"number", Integer('I', 5)},
                                                          {"undeclared", Integer('I', 9)},
                                                          {"numbers", Array({Integer('I', 3)})}});
    ooObject* made = nullptr;
    ASSERT_EQ(Outcome([&] { made = MakeAnnotation(fDeclaring, given); }), "");
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(ooObject_instanceof(made, fMarked));
    EXPECT_EQ(Element(made, "number").fValue.fLong, 5) << "the given value";
    ooValue label = Element(made, "label");
    EXPECT_EQ(Text(reinterpret_cast<ooString*>(label.fValue.fObject)), "none") << "the default";
    EXPECT_EQ(reinterpret_cast<ooArray*>(Element(made, "numbers").fValue.fObject)->fLength, 1);

    ooAnnotation* bare = Annotation("Lclasses/Marked;", {});
    ASSERT_EQ(Outcome([&] { made = MakeAnnotation(fDeclaring, bare); }), "");
    ASSERT_NE(made, nullptr) << "an annotation without pairs";
    // The same element answered 5 above, where a pair gave it; without a pair it answers its
    // default of 1.
    EXPECT_EQ(Element(made, "number").fValue.fLong, 1);

    // A type that cannot be loaded, or that is no annotation type, is left out.
    ooAnnotation* missing = Annotation("Lno/such/Marker;", {{"number", Integer('I', 1)}});
    ooAnnotation* notAnnotation = Annotation("Ljava/lang/String;", {});
    // made still holds the annotation built before, so the null checked next must have been
    // written by this call.
    EXPECT_EQ(Outcome([&] { made = MakeAnnotation(fDeclaring, missing); }), "");
    EXPECT_EQ(made, nullptr);
    EXPECT_EQ(Outcome([&] { made = MakeAnnotation(fDeclaring, notAnnotation); }), "");
    EXPECT_EQ(made, nullptr);

    // A value of the wrong kind fails when its element is read, not when it is made.
    ooAnnotation* wrong = Annotation("Lclasses/Marked;", {{"numbers", Integer('I', 1)}});
    ASSERT_EQ(Outcome([&] { made = MakeAnnotation(fDeclaring, wrong); }), "");
    ASSERT_NE(made, nullptr);
    ooMethod* numbers = ooClass::FindMethod(fMarked, Name("numbers"), nullptr, false, false);
    // The test asks for some exception here and does not say which.
    EXPECT_NE(Outcome([&] { ooObject_Invoke(ooMethod::NewReflectObject(numbers), made, nullptr, 0); }), "");
}

TEST_F(AnnotationBuilders, ListsLeaveOutWhatCannotBeMadeAndParametersKeepTheirPlaces) {
    ooAnnotationList* list = List({Annotation("Lno/such/Marker;", {}), Annotation("Lclasses/Marked;", {})});
    ooArray* array = nullptr;
    ASSERT_EQ(Outcome([&] { array = MakeAnnotationArray(fDeclaring, list); }), "");
    // The result shrinks to the annotations that could be made: two records give length 1, with no
    // null left in the first place.
    ASSERT_EQ(array->fLength, 1) << "the annotation whose type is missing is left out";
    EXPECT_TRUE(ooObject_instanceof(array->fObject[0], fMarked));

    ooAnnotationList* second = List({Annotation("Lclasses/Marked;", {{"number", Integer('I', 2)}})});
    // One list for each of three parameters, where null stands for a parameter without
    // annotations.
    ooAnnotationList* lists[3] = {nullptr, second, nullptr};
    ASSERT_EQ(Outcome([&] { array = MakeParameterAnnotationArrays(fDeclaring, lists, 3); }), "");
    ASSERT_EQ(array->fLength, 3);
    EXPECT_EQ(std::string(ooObject_ClassName(reinterpret_cast<ooObject*>(array))),
              "[[Ljava/lang/annotation/Annotation;");
    // Here nothing is left out, as the index is the parameter's position: a null list gives a null
    // entry, and the one real list stays at index 1.
    EXPECT_EQ(array->fObject[0], nullptr);
    ASSERT_NE(array->fObject[1], nullptr);
    EXPECT_EQ(reinterpret_cast<ooArray*>(array->fObject[1])->fLength, 1);
    EXPECT_EQ(array->fObject[2], nullptr);
}

}  // namespace
