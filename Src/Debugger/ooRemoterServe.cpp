/*
 * Reads a request head from a connection, turns its target into a name and answers with a
 * generated XML document, the applet page, a stream of heap figures or a file from the archive.
 * ooRemoterServeConnection gathers the head piece by piece under one deadline, then Serve picks
 * the answer by the normalised name. Generated bodies are collected whole in an ooRemoterBuffer
 * before the first byte is sent, so a failed buffer can still become a 500. ooRemoterServeInit has
 * to run first, because the heap stream pauses on the semaphore it makes.
 */
#include "Debugger/ooRemoterServe.h"

#include <cstring>

#include "Debugger/ooRemoterArchive.h"
#include "Debugger/ooRemoterBuffer.h"
#include "Debugger/ooRemoterDocuments.h"
#include "Debugger/ooRemoterPath.h"
#include "Debugger/ooRemoterReply.h"
#include "Debugger/ooRemoterRequest.h"
#include "Debugger/ooRemoterSocket.h"
#include "Runtime/Platform/ooPlatformTime.h"
#include "Runtime/Threads/ooSemaphore.h"

namespace {

const char kIndexPage[] = "index.html";
const char kPageHeader[] = "header.html";
const char kPageFooter[] = "footer.html";
const char kApplet[] =
    "<applet name=\"Profiler\" archive=\"profiler.zip\" align=\"top\" code=\"thinlet.AppletLauncher.class\" "
    "width=\"764\" height=\"500\">\n"
    "<param name=\"class\" value=\"Profiler\">\n"
    "</applet>\n";
const uint32_t kHeapStreamPauseMs = 1000;

// The timed pause between two memory.cgi records: a semaphore nobody signals.
ooSemaphoreMD sPause;

struct Request {
    int fSocket;
    bool fHeadOnly;
};

// The functions that fill a buffer report no failure of their own; it is tested once, here, while
// the status can still be chosen.
bool SendBuffer(const Request& request, const char* type, const ooRemoterBuffer& body) {
    if (body.Failed()) return ooRemoterSendError(request.fSocket, 500, request.fHeadOnly);
    return ooRemoterSendReply(request.fSocket, 200, type, body.Data(), body.Length(), request.fHeadOnly);
}

void ServeThreads(const Request& request) {
    ooRemoterBuffer body;
    ooRemoterWriteThreads(&body);
    SendBuffer(request, "text/xml", body);
}

void ServeClassMemory(const Request& request) {
    ooRemoterBuffer body;
    ooRemoterWriteClassMemory(&body);
    SendBuffer(request, "text/xml", body);
}

// A record of heap figures each second until the client goes away. The handler serves
// nothing else meanwhile.
void ServeHeapStream(const Request& request) {
    // A stream has no length to state, so -1 leaves out Content-Length. A HEAD request has to stop
    // here, before the endless loop.
    if (!ooRemoterSendHeader(request.fSocket, 200, "application/octet-stream", -1) || request.fHeadOnly) return;
    for (;;) {
        uint8_t record[16];
        ooRemoterHeapFigures(record);
        // A failed send is the only way out of the loop.
        if (!ooRemoterSocket::SendAll(request.fSocket, record, sizeof record)) return;
        ooSemaphore_Wait(&sPause, kHeapStreamPauseMs);
    }
}

int StatusOf(ooRemoterArchive::Status status) {
    switch (status) {
        case ooRemoterArchive::Status::kFound: return 200;
        case ooRemoterArchive::Status::kNotFound: return 404;
        case ooRemoterArchive::Status::kUnavailable: return 500;
    }
    // Reached only by a value outside the three named ones.
    return 500;
}

// The index page (and the memory view, the same page): the archive's page header, the
// applet that shows the figures, and its page footer.
void ServePage(const Request& request) {
    uint8_t* header;
    // The footer is read only once the header was found, yet it is passed to Free on both paths,
    // so it needs a value before any read.
    uint8_t* footer = nullptr;
    uint32_t headerLength;
    uint32_t footerLength = 0;
    ooRemoterArchive::Status status = ooRemoterArchive::Read(kPageHeader, &header, &headerLength);
    if (status == ooRemoterArchive::Status::kFound) status = ooRemoterArchive::Read(kPageFooter, &footer, &footerLength);
    if (status != ooRemoterArchive::Status::kFound) {
        ooRemoterSendError(request.fSocket, StatusOf(status), request.fHeadOnly);
    } else {
        ooRemoterBuffer body;
        body.Write(reinterpret_cast<const char*>(header), static_cast<int>(headerLength));
        body.Append(kApplet);
        body.Write(reinterpret_cast<const char*>(footer), static_cast<int>(footerLength));
        SendBuffer(request, "text/html", body);
    }
    ooRemoterArchive::Free(header);
    ooRemoterArchive::Free(footer);
}

void ServeFile(const Request& request, const char* name) {
    uint8_t* bytes;
    uint32_t length;
    ooRemoterArchive::Status status = ooRemoterArchive::Read(name, &bytes, &length);
    if (status == ooRemoterArchive::Status::kFound) {
        ooRemoterSendReply(request.fSocket, 200, ooRemoterContentType(name), bytes, length, request.fHeadOnly);
    } else {
        ooRemoterSendError(request.fSocket, StatusOf(status), request.fHeadOnly);
    }
    ooRemoterArchive::Free(bytes);
}

// Answers an error and reads away what the client may still send, so that the answer
// reaches it.
void Refuse(int fd, int status, bool headOnly) {
    ooRemoterSendError(fd, status, headOnly);
    ooRemoterSocket::Linger(fd);
}

void Serve(const Request& request, const char* target) {
    char name[kRemoterMaxTarget + 1];
    switch (ooRemoterNormalisePath(target, name, sizeof name)) {
        case ooRemoterPathStatus::kName: break;
        case ooRemoterPathStatus::kRefused: return Refuse(request.fSocket, 404, request.fHeadOnly);
        case ooRemoterPathStatus::kMalformed: return Refuse(request.fSocket, 400, request.fHeadOnly);
    }
    // An empty name means the index page. The array holds the longest target, so the eleven bytes
    // copied here fit.
    if (name[0] == '\0') std::strcpy(name, kIndexPage);
    if (std::strcmp(name, "threads.xml") == 0) return ServeThreads(request);
    if (std::strcmp(name, "memoryview_class.xml") == 0) return ServeClassMemory(request);
    if (std::strcmp(name, "memory.cgi") == 0) return ServeHeapStream(request);
    if (std::strcmp(name, kIndexPage) == 0 || std::strcmp(name, "profiler_memoryview.html") == 0)
        return ServePage(request);
    // Any other name is looked up in the archive, and one it does not hold becomes a 404 through
    // StatusOf.
    ServeFile(request, name);
}

}  // namespace

// The count starts at 0, so even the first pause runs its full time.
void ooRemoterServeInit() { ooSemaphore_Init(&sPause, 0, 1); }

void ooRemoterServeConnection(int fd) {
    char head[kRemoterMaxHead];
    uint32_t length = 0;
    uint32_t headLength = 0;
    // Set once for the whole head and not per receive: a client that sends one byte every few
    // seconds is still cut off after 10 seconds.
    int64_t deadline = PlatformNanoTime() + kRemoterRequestTimeoutNanos;
    for (;;) {
        // There is always room left here: the scan answers kTooLarge once 8192 bytes hold no
        // complete head. A receive into no space would answer 0 and look like a client that left.
        int got = ooRemoterSocket::Receive(fd, head + length, sizeof head - length, deadline);
        if (got == -2) {
            ooRemoterSendError(fd, 408, false);
            return;
        }
        if (got <= 0) return;  // the client left before its request was complete
        length += static_cast<uint32_t>(got);
        // The scan starts again from the first byte each time, so a line end split between two
        // receives is still recognised.
        ooRequestHead scan = ooRemoterScanHead(head, length, &headLength);
        if (scan == ooRequestHead::kComplete) break;
        if (scan == ooRequestHead::kTooLarge) return Refuse(fd, 400, false);
    }
    ooRemoterRequestLine line;
    // The parser clears the line before it fills it, so fMethod can be compared even after a
    // failure. For "HEAD / HTTP/2.0" it answers 505 with the method already stored, and the
    // refusal goes out without a body.
    int status = ooRemoterParseRequestLine(head, headLength, &line);
    Request request = {fd, std::strcmp(line.fMethod, "HEAD") == 0};
    if (status != 0) return Refuse(fd, status, request.fHeadOnly);
    Serve(request, line.fTarget);
}
