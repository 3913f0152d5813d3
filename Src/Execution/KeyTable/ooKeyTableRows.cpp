// The key table's rows: constant data in the library's read-only section, found by readers
// through words 33 to 35 of the header (Runtime/Utilities/ooKeyTableHeader.cpp fills them
// at static initialisation). Nothing here runs at start-up.
#include "Execution/KeyTable/ooKeyTableRows.h"

#include <cstddef>
#include <cstdint>

#include "ClassLoading/Code/ooByteCode.h"
#include "ClassLoading/NameSpace/ooNameSpace.h"
#include "ClassLoading/Records/ooClass.h"
#include "Execution/Errors/ooCatchHandler.h"
#include "Execution/Interpreter/ooInterpreterFrame.h"
#include "Execution/Interpreter/ooOpcodes.h"
#include "Execution/Linkage/ooTransitionVector.h"
#include "Memory/Frames/ooLinkFrame.h"
#include "Memory/Heap/ooMemory.h"
#include "Memory/Heap/ooMemoryTables.h"
#include "Memory/Objects/ooMonitor.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/Objects/ooString.h"
#include "Runtime/Threads/ooCriticalSection.h"
#include "Runtime/Threads/ooNativeThreadGroup.h"
#include "Runtime/Threads/ooThread.h"
#include "Runtime/Utilities/ooKeyTableHeader.h"

// Never defined: a published value that differs from the VM's own constant makes the
// constant evaluation below call it, which stops the build.
uint32_t PublishedValueDiffersFromTheVM();

namespace {
// The value readers are promised, checked against the constant the VM itself uses.
constexpr uint32_t Published(uint32_t ours, uint32_t published) {
    // Only the arm that is chosen gets evaluated, so a matching pair stays a constant although the
    // other arm calls a function that is not constexpr. Published(ooSTATIC_BIT, 29) yields 29
    // while the VM's constant is 29; any other value picks the call, and the constexpr table
    // cannot be built. Each row is checked by itself, so related rows have to be changed together:
    // the mask 0x2000 of oo64BITWIDE is bit 13 from the bottom, its BITPOS row, and 31 - 13 = 18
    // from the top, its BIT row. Changing a second argument changes what readers are told.
    return ours == published ? published : PublishedValueDiffersFromTheVM();
}
}  // namespace

// Several records extend another in place (ooJClass, ooArray, ooString) or carry member
// functions; GCC lays them out without padding between base and derived parts and computes
// offsetof for them exactly, which the records' own static_asserts rely on as well.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
#define OFFSET(type, member) static_cast<uint32_t>(offsetof(type, member))
// sizeof yields a size_t; the cast brings it to the same 32-bit type that OFFSET and Published
// give. The size takes in a record's base part and its tail padding, so the ooJClass row covers
// the ooClass fields as well, and consecutive ObjectRef entries lie exactly one published size
// apart. Adding a field to a record therefore moves its size row, and often the offset rows behind
// the field, without an edit here. Both macros are undefined after the table, so their short names
// are free again.
#define SIZE(type) static_cast<uint32_t>(sizeof(type))

// constexpr: every row is a constant of the compiler, so the table is read-only data and a
// row the compiler cannot compute fails the build instead of becoming start-up code.
extern "C" constexpr ooKeyTableRow VMKeyTableRows[] = {
    // ---- Build switches: which optional features a reader may expect, as published.
    {"__ooVARNE_PROFILER_key", 0},
    {"__ooNEW_VERSION_key", 0},
    {"__ooNEW_JNI_VERSION_key", 0},
    {"__ooFAST_LOOKUPINTERFACE_key", 1},
    {"__ooDYNAMO_SUPPORT_key", 0},
    {"__ooVARNE_JNI_SUPPORT_key", 1},
    {"__BUILT_FOR_DEBUG_key", 1},
    {"__ooDEBUGGER_SUPPORT_key", 1},
    {"__ooINTERPRETER_LEAVES_MC_key", 0},
    {"__ooVARNE_FAST_INTERFACEDISPATCH_key", 0},
    {"__ooVARNE_FAST_VIRTUALDISPATCH_key", 1},
    {"__ooVARNE_USER_THREADS_SETJMP_key", 0},
    {"__ooAOTCOMPILER_SUPPORT_key", 0},
    {"__ooESCAPE_ANALYSIS_key", 0},
    {"__ooFAST_THREAD_ID_key", 1},
    {"__ooFRIENDLY_key", 0},
    // ---- Flags: masks, or bit numbers counted from the word's top bit ("_BIT" rows).
    {"__ooPUBLIC_key", Published(ooPUBLIC, 1)},
    {"__ooPRIVATE_key", Published(ooPRIVATE, 2)},
    {"__ooPROTECTED_key", Published(ooPROTECTED, 3)},
    {"__ooINTERFACE_key", Published(ooINTERFACE, 0x80)},
    {"__ooABSTRACT_key", Published(ooABSTRACT, 8)},
    {"__ooABSTRACT_BIT_key", Published(ooABSTRACT_BIT, 28)},
    {"__ooPRIMITIVE_key", Published(ooPRIMITIVE, 0x20)},
    {"__ooSTATIC_key", Published(ooSTATIC, 4)},
    {"__ooSTATIC_BIT_key", Published(ooSTATIC_BIT, 29)},
    {"__ooFINAL_key", Published(ooFINAL, 0x10)},
    {"__ooNOREFLECTION_key", Published(ooNOREFLECTION, 0x20)},
    {"__ooSYNC_key", Published(ooSYNC, 0x40)},
    {"__ooSYNC_BIT_key", Published(ooSYNC_BIT, 25)},
    {"__ooNATIVE_key", Published(ooNATIVE, 0x80)},
    {"__ooNATIVE_BIT_key", Published(ooNATIVE_BIT, 24)},
    {"__ooVOLATILE_key", Published(ooVOLATILE, 0x80)},
    {"__ooTRANSIENT_key", Published(ooTRANSIENT, 8)},
    {"__ooCONSTRUCTOR_key", Published(ooCONSTRUCTOR, 0x100)},
    {"__ooRESOLVED_key", Published(ooRESOLVED, 0x100)},
    {"__ooCONSTANT_key", Published(ooCONSTANT, 0x200)},
    {"__ooSYNTHETIC_key", Published(ooSYNTHETIC, 0x400)},
    {"__ooDEPRECATED_key", Published(ooDEPRECATED, 0x1000)},
    {"__oo64BITWIDE_key", Published(oo64BITWIDE, 0x2000)},
    {"__oo64BITWIDE_BIT_key", Published(oo64BITWIDE_BIT, 18)},
    {"__oo64BITWIDE_BITPOS_key", Published(oo64BITWIDE_BITPOS, 13)},
    {"__ooOBJECTREF_key", Published(ooOBJECTREF, 0x4000)},
    {"__ooDONTJIT_key", Published(ooDONTJIT, 0x800)},
    {"__ooDONTJIT_BIT_key", Published(ooDONTJIT_BIT, 20)},
    {"__ooARRAYREF_key", Published(ooARRAYREF, 0x8000)},
    {"__ooFINALIZATION_key", Published(ooFINALIZATION, 1)},
    {"__ooSTATIC_REFERENCES_key", Published(ooSTATIC_REFERENCES, 2)},
    {"__ooSUPER_REFERENCES_key", Published(ooSUPER_REFERENCES, 4)},
    {"__ooARRAYCLASS_key", Published(ooARRAYCLASS, 0x10)},
    {"__ooCLONEABLE_key", Published(ooCLONEABLE, 0x800)},
    {"__ooSERIALIZABLE_key", Published(ooSERIALIZABLE, 0x1000)},
    {"__ooEXTERNALIZABLE_key", Published(ooEXTERNALIZABLE, 0x2000)},
    {"__ooREFERENCES_key", Published(ooREFERENCES, 0x4000)},
    {"__ooINITIALIZED_key", Published(ooINITIALIZED, 0x20)},
    {"__ooRELATEDLOADED_key", Published(ooRELATEDLOADED, 0x40)},
    {"__ooINVALIDCLASS_key", Published(ooINVALIDCLASS, 0x80)},
    {"__ooHASSERIALUID_key", Published(ooHASSERIALUID, 0x100)},
    {"__ooHASREADOBJECT_key", Published(ooHASREADOBJECT, 0x200)},
    {"__ooHASWRITEOBJECT_key", Published(ooHASWRITEOBJECT, 0x400)},
    {"__ooBUSY_key", Published(ooBUSY, 0x8000)},
    // ---- Records: byte offsets of fields, sizes of records, and a few kinds and masks.
    // The memory chunk is the object table's chunk of ObjectRef entries; the monitor
    // record's lock is the critical section at its start. The string's flag and mask rows
    // and the debugger's step kinds are the values published for readers.
    {"__ooMemory_fStringClass_key", OFFSET(ooMemory, fStringClass)},
    {"__ooMemory_fClassClass_key", OFFSET(ooMemory, fClassClass)},
    {"__ooMemory_fHeapList_key", OFFSET(ooMemory, fHeapList)},
    {"__ooMemory_fHblocks_key", OFFSET(ooMemory, fHblocks)},
    {"__ooMemory_fGlobalRefs_key", OFFSET(ooMemory, fGlobalRefs)},
    {"__ooMemory_Block_fStart_key", OFFSET(ooMemory::Block, fStart)},
    {"__ooMemory_Block_fEnd_key", OFFSET(ooMemory::Block, fEnd)},
    {"__ooMemory_Block_fNext_key", OFFSET(ooMemory::Block, fNext)},
    {"__ooMemory_Block_fMinWord_key", OFFSET(ooMemory::Block, fMinWord)},
    {"__ooMemory_Block_fMaxWord_key", OFFSET(ooMemory::Block, fMaxWord)},
    {"__ooMemory_Block_fObjectMap_key", OFFSET(ooMemory::Block, fObjectMap)},
    {"__ooObjectTable_fChunk_key", static_cast<uint32_t>(ooMemory::ObjectTable::NewestChunkOffset())},
    {"__ooMemoryChunk_fNode_key", OFFSET(ooMemory::ObjectTable::Chunk, fNode)},
    {"__ooMemoryChunk_fNext_key", OFFSET(ooMemory::ObjectTable::Chunk, fNext)},
    {"__ObjectRef_fObject_key", OFFSET(ObjectRef, fObject)},
    {"__ObjectRef_sizeof_key", SIZE(ObjectRef)},
    {"__ooVTable_fClass_key", OFFSET(ooVTable, fClass)},
    {"__ooVTable_fMTable_key", OFFSET(ooVTable, fMTable)},
    {"__ooVTable_sizeof_key", SIZE(ooVTable)},
    {"__ooObject_fVTable_key", OFFSET(ooObject, fVTable)},
    {"__ooObject_fMonitor_key", OFFSET(ooObject, fMonitor)},
    {"__ooObject_sizeof_key", SIZE(ooObject)},
    {"__ooArray_fLength_key", OFFSET(ooArray, fLength)},
    {"__ooArray_fBoolean_key", OFFSET(ooArray, fBoolean)},
    {"__ooArray_fByte_key", OFFSET(ooArray, fByte)},
    {"__ooArray_fChar_key", OFFSET(ooArray, fChar)},
    {"__ooArray_fShort_key", OFFSET(ooArray, fShort)},
    {"__ooArray_fInt_key", OFFSET(ooArray, fInt)},
    {"__ooArray_fFloat_key", OFFSET(ooArray, fFloat)},
    {"__ooArray_fLong_key", OFFSET(ooArray, fLong)},
    {"__ooArray_fDouble_key", OFFSET(ooArray, fDouble)},
    {"__ooArray_fObject_key", OFFSET(ooArray, fObject)},
    {"__ooArray_fClass_key", OFFSET(ooArray, fClass)},
    {"__ooArray_fArray_key", OFFSET(ooArray, fArray)},
    {"__ooArray_fString_key", OFFSET(ooArray, fString)},
    {"__ooArray_sizeof_key", SIZE(ooArray)},
    {"__ooMethod_fNativeProc_key", OFFSET(ooMethod, fNativeProc)},
    {"__ooMethod_fName_key", OFFSET(ooMethod, fName)},
    {"__ooMethod_fSignature_key", OFFSET(ooMethod, fSignature)},
    {"__ooMethod_fFlags_key", OFFSET(ooMethod, fFlags)},
    {"__ooMethod_fNumArgs_key", OFFSET(ooMethod, fNumArgs)},
    {"__ooMethod_fOffset_key", OFFSET(ooMethod, fOffset)},
    {"__ooMethod_fClass_key", OFFSET(ooMethod, fClass)},
    {"__ooMethod_fInvoker_key", OFFSET(ooMethod, fInvoker)},
    {"__ooMethod_fInvokerReturn_key", OFFSET(ooMethod, fInvokerReturn)},
    {"__ooMethod_fByteCode_key", OFFSET(ooMethod, fByteCode)},
    {"__ooMethod_sizeof_key", SIZE(ooMethod)},
    {"__ooField_fName_key", OFFSET(ooField, fName)},
    {"__ooField_fSignature_key", OFFSET(ooField, fSignature)},
    {"__ooField_fFlags_key", OFFSET(ooField, fFlags)},
    {"__ooField_fOffset_key", OFFSET(ooField, fOffset)},
    {"__ooField_fAddress_key", OFFSET(ooField, fAddress)},
    {"__ooField_sizeof_key", SIZE(ooField)},
    {"__ooClass_fName_key", OFFSET(ooClass, fName)},
    {"__ooClass_fLink_key", OFFSET(ooClass, fLink)},
    {"__ooClass_fSuperName_key", OFFSET(ooClass, fSuperName)},
    {"__ooClass_fSuperClass_key", OFFSET(ooClass, fSuperClass)},
    {"__ooClass_fFlags_key", OFFSET(ooClass, fFlags)},
    {"__ooClass_fMoreFlags_key", OFFSET(ooClass, fMoreFlags)},
    {"__ooClass_fInternal_key", OFFSET(ooClass, fInternal)},
    {"__ooClass_fInterfaceCount_key", OFFSET(ooClass, fInterfaceCount)},
    {"__ooClass_fMethodCount_key", OFFSET(ooClass, fMethodCount)},
    {"__ooClass_fFieldCount_key", OFFSET(ooClass, fFieldCount)},
    {"__ooClass_fStaticSize_key", OFFSET(ooClass, fStaticSize)},
    {"__ooClass_fInstanceSize_key", OFFSET(ooClass, fInstanceSize)},
    {"__ooClass_fMethods_key", OFFSET(ooClass, fMethods)},
    {"__ooClass_fFields_key", OFFSET(ooClass, fFields)},
    {"__ooClass_fNameSpace_key", OFFSET(ooClass, fNameSpace)},
    {"__ooClass_fSerialUID_key", OFFSET(ooClass, fSerialUID)},
    {"__ooClass_fGCStaticTableSize_key", OFFSET(ooClass, fGCStaticTableSize)},
    {"__ooClass_fGCStaticTable_key", OFFSET(ooClass, fGCStaticTable)},
    {"__ooClass_fStaticData_key", OFFSET(ooClass, fStaticData)},
    {"__ooClass_fCVTable_key", OFFSET(ooClass, fCVTable)},
    {"__ooClass_fMVTable_key", OFFSET(ooClass, fMVTable)},
    {"__ooClass_fITable_key", OFFSET(ooClass, fITable)},
    {"__ooClass_fVTableSize_key", OFFSET(ooClass, fVTableSize)},
    {"__ooClass_fInterfaceNames_key", OFFSET(ooClass, fInterfaceNames)},
    {"__ooClass_fInterfaceClasses_key", OFFSET(ooClass, fInterfaceClasses)},
    {"__ooClass_fThrows_key", OFFSET(ooClass, fThrows)},
    {"__ooClass_fPrincipal_key", OFFSET(ooClass, fPrincipal)},
    {"__ooClass_fPermissionSet_key", OFFSET(ooClass, fPermissionSet)},
    {"__ooClass_fClassLoader_key", OFFSET(ooClass, fClassLoader)},
    {"__ooClass_fDebugInfo_key", OFFSET(ooClass, fDebugInfo)},
    {"__ooClass_fClassLock_key", OFFSET(ooClass, fClassLock)},
    {"__ooClass_sizeof_key", SIZE(ooClass)},
    {"__ooJClass_fConstants_key", OFFSET(ooJClass, fConstants)},
    {"__ooJClass_fTags_key", OFFSET(ooJClass, fTags)},
    {"__ooJClass_kInteger_key", Published(ooJClass::kInteger, 3)},
    {"__ooJClass_kFloat_key", Published(ooJClass::kFloat, 4)},
    {"__ooJClass_kClass_key", Published(ooJClass::kClass, 7)},
    {"__ooJClass_kString_key", Published(ooJClass::kString, 8)},
    {"__ooJClass_kLong_key", Published(ooJClass::kLong, 5)},
    {"__ooJClass_kDouble_key", Published(ooJClass::kDouble, 6)},
    {"__ooJClass_sizeof_key", SIZE(ooJClass)},
    {"__ooByteCode_fStackSize_key", OFFSET(ooByteCode, fStackSize)},
    {"__ooByteCode_fLocalSize_key", OFFSET(ooByteCode, fLocalSize)},
    {"__ooByteCode_fFlags_key", OFFSET(ooByteCode, fFlags)},
    {"__ooByteCode_fCode_key", OFFSET(ooByteCode, fCode)},
    {"__ooByteCode_sizeof_key", SIZE(ooByteCode)},
    {"__ooFrame_fMethod_key", OFFSET(ooFrame, fMethod)},
    {"__ooFrame_fDepth_key", OFFSET(ooFrame, fDepth)},
    {"__ooFrame_fPCDelta_key", OFFSET(ooFrame, fPCDelta)},
    {"__ooFrame_fFP_key", OFFSET(ooFrame, fFP)},
    {"__ooFrame_fFSP_key", OFFSET(ooFrame, fFSP)},
    {"__ooFrame_fPC_key", OFFSET(ooFrame, fPC)},
    {"__ooFrame_fParentFP_key", OFFSET(ooFrame, fParentFP)},
    {"__ooFrame_fInvokerReturn_key", OFFSET(ooFrame, fInvokerReturn)},
    {"__ooFrame_fNativePC_key", OFFSET(ooFrame, fNativePC)},
    {"__ooFrame_fSyncObject_key", OFFSET(ooFrame, fSyncObject)},
    {"__ooFrame_sizeof_key", SIZE(ooFrame)},
    {"__ooILinkFrame_fResult_key", OFFSET(ooILinkFrame, fResult)},
    {"__ooILinkFrame_fPrevious_key", OFFSET(ooILinkFrame, fPrevious)},
    {"__ooILinkFrame_fType_key", OFFSET(ooILinkFrame, fType)},
    {"__ooILinkFrame_fResultType_key", OFFSET(ooILinkFrame, fResultType)},
    {"__ooILinkFrame_fFlags_key", OFFSET(ooILinkFrame, fFlags)},
    {"__ooILinkFrame_fNPC_key", OFFSET(ooILinkFrame, fNPC)},
    {"__ooILinkFrame_fNFP_key", OFFSET(ooILinkFrame, fNFP)},
    {"__ooILinkFrame_fNSP_key", OFFSET(ooILinkFrame, fNSP)},
    {"__ooILinkFrame_fFP_key", OFFSET(ooILinkFrame, fFP)},
    {"__ooILinkFrame_fPC_key", OFFSET(ooILinkFrame, fPC)},
    {"__ooILinkFrame_fSP_key", OFFSET(ooILinkFrame, fSP)},
    {"__ooILinkFrame_fFSP_key", OFFSET(ooILinkFrame, fFSP)},
    {"__ooILinkFrame_sizeof_key", SIZE(ooILinkFrame)},
    {"__ooGCFrame_fNumObjects_key", OFFSET(ooGCFrame, fNumObjects)},
    {"__ooGCFrame_fObjects_key", OFFSET(ooGCFrame, fObjects)},
    {"__ooNameSpace_fJArrayClasses_key", OFFSET(ooNameSpace, fJArrayClasses)},
    {"__ooNameSpace_fConstStrHT_key", OFFSET(ooNameSpace, fConstStrHT)},
    {"__ooNameSpace_fConstStrTabSize_key", OFFSET(ooNameSpace, fConstStrTabSize)},
    {"__ooNameSpace_fAttrib_ORVO_key", OFFSET(ooNameSpace, fAttrib_ORVO)},
    {"__ooNameSpace_fAttrib_Code_key", OFFSET(ooNameSpace, fAttrib_Code)},
    {"__ooNameSpace_fDebugger_key", OFFSET(ooNameSpace, fDebugger)},
    {"__ooNameSpace_sizeof_key", SIZE(ooNameSpace)},
    {"__ooJThread_fThreadQueue_next_key", OFFSET(ooThread, fThreadQueue_next)},
    {"__ooJThread_fIsMain_key", OFFSET(ooThread, fIsMain)},
    {"__ooJThread_fNeedCSec_key", OFFSET(ooThread, fNeedCSec)},
    {"__ooJThread_fName_key", OFFSET(ooThread, fName)},
    {"__ooJThread_fStackTop_key", OFFSET(ooThread, fStackTop)},
    {"__ooJThread_fStackLimit_key", OFFSET(ooThread, fStackLimit)},
    {"__ooJThread_fStackSize_key", OFFSET(ooThread, fStackSize)},
    {"__ooJThread_fIsSystem_key", OFFSET(ooThread, fIsSystem)},
    {"__ooJThread_fIsThreadTracker_key", OFFSET(ooThread, fIsThreadTracker)},
    {"__ooThreadPlatform_fPID_key", OFFSET(ooThread, fPID)},
    {"__ooThread_fOutOfStackLimit_key", OFFSET(ooThread, fOutOfStackLimit)},
    {"__ooThread_fThreadDeathException_key", OFFSET(ooThread, fThreadDeathException)},
    {"__ooThread_fLinkFrameQueue_key", OFFSET(ooThread, fLinkFrameQueue)},
    {"__ooThread_fResultObject_key", OFFSET(ooThread, fResultObject)},
    {"__ooThread_fStepperAction_key", OFFSET(ooThread, fStepperAction)},
    {"__ooThread_fMCCounter_key", OFFSET(ooThread, fMCCounter)},
    {"__ooThread_fCSECThreadID_key", OFFSET(ooThread, fCSECThreadID)},
    {"__ooThread_fLocalScopeFrame_key", OFFSET(ooThread, fLocalScopeFrame)},
    {"__ooObjMonitor_fLockCount_key", OFFSET(Condition, fSection.fLockCount)},
    {"__ooObjMonitor_fEnterCount_key", OFFSET(Condition, fSection.fEnterCount)},
    {"__ooObjMonitor_fOwningThread_key", OFFSET(Condition, fSection.fOwningThread)},
    {"__ooObjMonitor_fRetAddr_key", OFFSET(Condition, fSection.fRetAddr)},
    {"__ooCRITICALSECTION_RETADDR_key", Published(ooCRITICALSECTION_RETADDR, 1)},
    {"__ooCriticalSectionMD_fLockCount_key", OFFSET(ooCriticalSectionMD, fLockCount)},
    {"__ooCriticalSectionMD_fEnterCount_key", OFFSET(ooCriticalSectionMD, fEnterCount)},
    {"__ooCriticalSectionMD_fOwningThread_key", OFFSET(ooCriticalSectionMD, fOwningThread)},
    {"__ooCriticalSectionMD_fPrev_key", OFFSET(ooCriticalSectionMD, fPrev)},
    {"__ooCriticalSectionMD_fNext_key", OFFSET(ooCriticalSectionMD, fNext)},
    {"__ooCriticalSectionMD_fName_key", OFFSET(ooCriticalSectionMD, fName)},
    {"__ooCriticalSectionMD_fRetAddr_key", OFFSET(ooCriticalSectionMD, fRetAddr)},
    {"__Condition_fKey_key", OFFSET(Condition, fKey)},
    {"__Condition_fLink_key", OFFSET(Condition, fLink)},
    {"__ooTransitionVector_resolved_fClass_key", OFFSET(ooTransitionVector, fClass)},
    {"__ooTransitionVector_resolved_fOffset_key", OFFSET(ooTransitionVector, fOffset)},
    {"__ooTransitionVector_resolved_fAddress_key", OFFSET(ooTransitionVector, fAddress)},
    {"__ooTransitionVector_resolved_fMethod_key", OFFSET(ooTransitionVector, fMethod)},
    {"__ooBasicBlock_fOrgOpCode_key", kKeyTableNoSuchField},
    {"__ooBasicBlock_fCompiled_key", kKeyTableNoSuchField},
    {"__ooBasicBlock_fCompiledCode_key", kKeyTableNoSuchField},
    {"__ooString_fUnicodeOffset_key", OFFSET(ooString, fUnicodeOffset)},
    {"__ooString_fCharLength_key", OFFSET(ooString, fCharLength)},
    {"__ooString_fUnicodeChars_key", OFFSET(ooString, fUnicodeChars)},
    {"__ooString_fHashCode_key", OFFSET(ooString, fHashCode)},
    {"__ooString_fUTFLengthFlags_key", OFFSET(ooString, fUTFLengthFlags)},
    // The string's flags and length share one word: the flags in its low bits, the UTF-8
    // length above them. The rows give the flag bits and the mask of the length in place.
    {"__ooString_fConst_key", ooString::fConst},
    {"__ooString_fFixed_key", ooString::fFixed},
    {"__ooString_fCollectable_key", ooString::fCollectable},
    {"__ooString_fUTFLengthMask_key", ~ooString::kFlagMask},
    {"__ooString_fLink_key", OFFSET(ooString, fLink)},
    {"__ooString_fUTFText_key", OFFSET(ooString, fUTFText)},
    {"__ooDebugger_kNone_key", 0},
    {"__ooDebugger_kContinue_key", 5},
    {"__ooCatchHandler_sizeof_key", SIZE(ooCatchHandler)},
    {"__ooCatchHandler_fPrivType_key", OFFSET(ooCatchHandler, fPrivType)},
    {"__ooCatchHandler_fPrivMethod_key", OFFSET(ooCatchHandler, fPrivMethod)},
    {"__ooCatchHandler_fPrivObject_key", OFFSET(ooCatchHandler, fPrivObject)},
    {"__ooCatchHandler_fValue_key", OFFSET(ooCatchHandler, fValue)},
    {"__ooCatchHandler_fType_key", OFFSET(ooCatchHandler, fType)},
    {"__ooCatchHandler_fRegisters_key", OFFSET(ooCatchHandler, fRegisters)},
    {"__ooCatchHandler_fLink_key", OFFSET(ooCatchHandler, fLink)},
    {"__ooRegisters_SP_key", OFFSET(ooRegisters, fSP)},
    {"__ooNativeThreadGroup_fThreads_key", OFFSET(ooNativeThreadGroup, fThreads)},
    // ---- Opcodes, 0 to 255, from the opcode table.
#define X(code, name, ...) {"__kOP_" #name "_key", code},
#include "Execution/Interpreter/ooOpcodes.def"
#undef X
};

#undef SIZE
#undef OFFSET
#pragma GCC diagnostic pop

// The array's bound is deduced from its initialiser, so the quotient is the number of rows really
// present: 16 build switches, 44 flags, 194 rows for the records and 256 opcodes make 510. Adding
// or dropping a row without adjusting kKeyTableRowCount stops the build here. The number in the
// message is plain text and has to be edited along with the constant.
static_assert(sizeof(VMKeyTableRows) / sizeof(VMKeyTableRows[0]) == kKeyTableRowCount, "510 rows");
// With the total fixed by the check above, this one pins the start of the opcode block: 510 - 256
// = 254, which is also the number of rows written out by hand before the include. One more record
// row moves the start to 255 and the total to 511, so both constants rise together, and a new row
// belongs in front of the include to keep the opcodes last. Both checks compare counts only; the
// order of the rows inside the opcode block is the order of the entries in ooOpcodes.def.
static_assert(kKeyRowsOpcodes + 256 == kKeyTableRowCount, "the opcodes are the last block");
// Reading elements inside a static_assert works because the table is constexpr. The check compares
// values, not names, so the ooPUBLIC row must stay first among the flags and the fStringClass row
// first among the records. Counting from zero, 16 switches put the flags at index 16, and 44 flags
// put the records at 60. If a switch were added with kKeyRowsFlags left at 16, that index would
// hold the last switch, whose value is 0 where ooPUBLIC is 1, and the build would stop. offsetof
// is spelled out because OFFSET is already undefined here.
static_assert(VMKeyTableRows[kKeyRowsFlags].fValue == ooPUBLIC && VMKeyTableRows[kKeyRowsLayout].fValue ==
                  offsetof(ooMemory, fStringClass),
              "each block starts where ooKeyTableRows.h says");
