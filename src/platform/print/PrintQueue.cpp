// Print queues through libcups' destination interface, which serves a named
// queue of a CUPS server and an IPP address alike: the destination is looked
// up, and then either its printer attributes are read or a job is created and
// the document streamed into it. A named queue is looked up on the server,
// which gives its state with it, and its jobs go through libcups' connection
// to that server; an address gets a connection of its own and is asked for
// its state. The server is looked up afresh on every call, so a changed
// CUPS_SERVER is seen at once.
#include "platform/print/PrintQueue.h"
#include <cstdlib>
#include <cups/cups.h>

static constexpr int StateTimeoutMs = 3000;
static constexpr int SendTimeoutMs = 30000;

static bool IsAddress(const std::string& queue) {
    return queue.rfind("ipp://", 0) == 0 || queue.rfind("ipps://", 0) == 0;
}

static std::string Shown(const std::string& queue) {
    return queue.empty() ? "the default print queue" : queue;
}

static cups_dest_t* FindQueue(const std::string& queue, std::string& reason) {
    cupsSetServer(nullptr);
    cups_dest_t* dest = nullptr;
    if (IsAddress(queue))
        dest = cupsGetDestWithURI(nullptr, queue.c_str());
    else
        dest =
            cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.empty() ? nullptr : queue.c_str(), nullptr);
    if (!dest) reason = queue.empty() ? "no default print queue" : "no print queue " + queue;
    return dest;
}

static http_t* Connect(cups_dest_t* dest, int timeoutMs, std::string& resource,
                       const std::string& queue, std::string& reason) {
    char path[1024] = "";
    http_t* http = cupsConnectDest(dest, CUPS_DEST_FLAGS_NONE, timeoutMs, nullptr, path,
                                   sizeof path, nullptr, nullptr);
    if (!http) reason = Shown(queue) + ": " + cupsLastErrorString();
    resource = path;
    return http;
}

static bool Failed(ipp_status_t status) {
    return status > IPP_STATUS_OK_CONFLICTING;
}

// The condition from a printer's state, accepting flag and state message.
static PrintQueueCondition Condition(int state, bool accepting, const std::string& said,
                                     const std::string& name, std::string& reason) {
    if (state == IPP_PSTATE_STOPPED) {
        reason = name + " is stopped" + (said.empty() ? "" : ": " + said);
        return QueueStopped;
    }
    if (!accepting) {
        reason = name + " does not accept jobs" + (said.empty() ? "" : ": " + said);
        return QueueRejecting;
    }
    return QueueReady;
}

static std::string Option(cups_dest_t* dest, const char* name) {
    const char* value = cupsGetOption(name, dest->num_options, dest->options);
    return value ? value : "";
}

// The state of an IPP address, asked of the printer itself.
static PrintQueueCondition AddressState(cups_dest_t* dest, const std::string& queue,
                                        std::string& reason) {
    std::string resource;
    http_t* http = Connect(dest, StateTimeoutMs, resource, queue, reason);
    if (!http) return QueueMissing;
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, queue.c_str());
    static const char* const wanted[] = {"printer-state", "printer-is-accepting-jobs",
                                         "printer-state-message"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 3, nullptr,
                  wanted);
    ipp_t* response = cupsDoRequest(http, request, resource.c_str());
    PrintQueueCondition condition = QueueMissing;
    if (!response || Failed(cupsLastError())) {
        reason = queue + ": " + cupsLastErrorString();
    } else {
        ipp_attribute_t* state = ippFindAttribute(response, "printer-state", IPP_TAG_ENUM);
        ipp_attribute_t* accepting =
            ippFindAttribute(response, "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
        ipp_attribute_t* message =
            ippFindAttribute(response, "printer-state-message", IPP_TAG_TEXT);
        const char* said = message ? ippGetString(message, 0, nullptr) : nullptr;
        condition =
            Condition(state ? ippGetInteger(state, 0) : IPP_PSTATE_IDLE,
                      !accepting || ippGetBoolean(accepting, 0), said ? said : "", queue, reason);
    }
    ippDelete(response);
    httpClose(http);
    return condition;
}

PrintQueueCondition PrintQueueState(const std::string& queue, std::string& reason) {
    cups_dest_t* dest = FindQueue(queue, reason);
    if (!dest) return QueueMissing;
    PrintQueueCondition condition;
    if (IsAddress(queue)) {
        condition = AddressState(dest, queue, reason);
    } else {
        std::string state = Option(dest, "printer-state");
        condition = Condition(state.empty() ? IPP_PSTATE_IDLE : std::atoi(state.c_str()),
                              Option(dest, "printer-is-accepting-jobs") != "false",
                              Option(dest, "printer-state-message"), dest->name, reason);
    }
    cupsFreeDests(1, dest);
    return condition;
}

bool PrintQueueSend(const std::string& queue, const std::string& pdf, const std::string& title,
                    std::string& reason) {
    reason.clear();
    cups_dest_t* dest = FindQueue(queue, reason);
    if (!dest) return false;
    std::string resource;
    http_t* http = CUPS_HTTP_DEFAULT;
    if (IsAddress(queue) && !(http = Connect(dest, SendTimeoutMs, resource, queue, reason))) {
        cupsFreeDests(1, dest);
        return false;
    }
    std::string name = queue.empty() ? dest->name : queue;
    cups_dinfo_t* info = cupsCopyDestInfo(http, dest);
    int job = 0;
    bool sent =
        info && !Failed(cupsCreateDestJob(http, dest, info, &job, title.c_str(), 0, nullptr));
    if (sent && (cupsStartDestDocument(http, dest, info, job, title.c_str(), CUPS_FORMAT_PDF, 0,
                                       nullptr, 1) != HTTP_STATUS_CONTINUE ||
                 cupsWriteRequestData(http, pdf.data(), pdf.size()) != HTTP_STATUS_CONTINUE)) {
        // A document broken off on the way: the job is cancelled, not left half.
        reason = name + ": " + cupsLastErrorString();
        cupsFinishDestDocument(http, dest, info);
        cupsCancelDestJob(http, dest, job);
        sent = false;
    } else if (sent && Failed(cupsFinishDestDocument(http, dest, info))) {
        sent = false;
    }
    if (!sent && reason.empty()) reason = name + ": " + cupsLastErrorString();
    cupsFreeDestInfo(info);
    if (http != CUPS_HTTP_DEFAULT) httpClose(http);
    cupsFreeDests(1, dest);
    return sent;
}
