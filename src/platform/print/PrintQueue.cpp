// Print queues through libcups' destination interface, which serves a named
// queue of a CUPS server and an IPP address alike: the destination is looked
// up, and then either its printer attributes are read or a job is created and
// the document streamed into it. A named queue is looked up on the server,
// which gives its state with it, and its jobs go through a connection of our
// own to that server; an address gets a connection to the printer it names
// and is asked for its state. The server is looked up afresh on every call,
// so a changed CUPS_SERVER is seen at once. Every connection carries a
// deadline of a few seconds, after which its request is given up.
#include "platform/print/PrintQueue.h"
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <cups/cups.h>

// Every request to the print system has this deadline: a server that takes
// the connection but never answers makes the queue missing, not a hang.
static constexpr int DeadlineMs = 5000;

static bool IsAddress(const std::string& queue) {
    return queue.rfind("ipp://", 0) == 0 || queue.rfind("ipps://", 0) == 0;
}

// A deadline passed: the request is given up (libcups asks this callback
// each time the connection has been quiet for the timeout).
static int GiveUp(http_t*, void*) {
    return 0;
}

static bool TimedOut(http_t* http) {
    return http && httpError(http) == ETIMEDOUT;
}

// The print server libcups finds (CUPS_SERVER, client.conf, the local
// scheduler), as host:port or the path of its socket.
static std::string ServerName() {
    std::string server = cupsServer();
    if (!server.empty() && server[0] != '/' && server.find(':') == std::string::npos)
        server += ":" + std::to_string(ippPort());
    return server;
}

static std::string NoAnswer(const std::string& server) {
    return "the print server " + server + " did not answer within " +
           std::to_string(DeadlineMs / 1000) + " seconds";
}

// A connection of our own to the print server, with the deadline set on it.
static http_t* ConnectServer(std::string& reason) {
    cupsSetServer(nullptr); // a changed CUPS_SERVER is seen at once
    int cancel = 0;
    http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                                DeadlineMs, &cancel);
    if (!http) {
        reason = "the print server " + ServerName() + " cannot be reached: " +
                 (errno == ETIMEDOUT ? std::string("no answer") : std::strerror(errno));
        return nullptr;
    }
    httpSetTimeout(http, DeadlineMs / 1000.0, GiveUp, nullptr);
    // A first question of our own under the deadline: libcups' look-up of a
    // name falls back to further requests on a connection of its own, which
    // has no deadline, so a server that does not answer stops here.
    ipp_t* request = ippNewRequest(IPP_OP_CUPS_GET_DEFAULT);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                 "printer-name");
    ipp_t* response = cupsDoRequest(http, request, "/");
    ippDelete(response);
    if (!response && TimedOut(http)) {
        reason = NoAnswer(ServerName());
        httpClose(http);
        return nullptr;
    }
    return http;
}

// The destination of a queue name, found on the server through http.
static cups_dest_t* FindNamed(http_t* http, const std::string& queue, std::string& reason) {
    cups_dest_t* dest = cupsGetNamedDest(http, queue.empty() ? nullptr : queue.c_str(), nullptr);
    if (dest) return dest;
    if (TimedOut(http))
        reason = NoAnswer(ServerName());
    else
        reason = queue.empty() ? "no default print queue" : "no print queue " + queue;
    return nullptr;
}

// The host:port of an address, for messages.
static std::string AddressServer(const std::string& queue) {
    char scheme[32], user[256], host[256], resource[1024];
    int port = 0;
    if (httpSeparateURI(HTTP_URI_CODING_ALL, queue.c_str(), scheme, sizeof scheme, user,
                        sizeof user, host, sizeof host, &port, resource,
                        sizeof resource) < HTTP_URI_STATUS_OK)
        return queue;
    return std::string(host) + ":" + std::to_string(port);
}

// A connection to the printer an address names, with the deadline set on it.
// A destination made from an address holds only its device-uri, which
// cupsConnectDest uses only when asked to (CUPS_DEST_FLAGS_DEVICE); without
// it, it would reach the local scheduler instead.
static http_t* ConnectAddress(cups_dest_t* dest, std::string& resource, const std::string& queue,
                              std::string& reason) {
    char path[1024] = "";
    int cancel = 0;
    http_t* http = cupsConnectDest(dest, CUPS_DEST_FLAGS_DEVICE, DeadlineMs, &cancel, path,
                                   sizeof path, nullptr, nullptr);
    if (!http) {
        reason = queue + ": " + cupsLastErrorString();
        return nullptr;
    }
    httpSetTimeout(http, DeadlineMs / 1000.0, GiveUp, nullptr);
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
    http_t* http = ConnectAddress(dest, resource, queue, reason);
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
        reason =
            TimedOut(http) ? NoAnswer(AddressServer(queue)) : queue + ": " + cupsLastErrorString();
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
    if (IsAddress(queue)) {
        cups_dest_t* dest = cupsGetDestWithURI(nullptr, queue.c_str());
        if (!dest) {
            reason = "no print queue " + queue;
            return QueueMissing;
        }
        PrintQueueCondition condition = AddressState(dest, queue, reason);
        cupsFreeDests(1, dest);
        return condition;
    }
    http_t* http = ConnectServer(reason);
    if (!http) return QueueMissing;
    cups_dest_t* dest = FindNamed(http, queue, reason);
    httpClose(http);
    if (!dest) return QueueMissing;
    std::string state = Option(dest, "printer-state");
    PrintQueueCondition condition =
        Condition(state.empty() ? IPP_PSTATE_IDLE : std::atoi(state.c_str()),
                  Option(dest, "printer-is-accepting-jobs") != "false",
                  Option(dest, "printer-state-message"), dest->name, reason);
    cupsFreeDests(1, dest);
    return condition;
}

int PrintQueueJob = 0;
std::string PrintQueueName;

bool PrintQueueSend(const std::string& queue, const std::string& pdf, const std::string& title,
                    std::string& reason) {
    reason.clear();
    PrintQueueJob = 0;
    cups_dest_t* dest = nullptr;
    http_t* http = nullptr;
    std::string resource, server;
    if (IsAddress(queue)) {
        server = AddressServer(queue);
        dest = cupsGetDestWithURI(nullptr, queue.c_str());
        if (!dest) {
            reason = "no print queue " + queue;
            return false;
        }
        http = ConnectAddress(dest, resource, queue, reason);
    } else {
        server = ServerName();
        http = ConnectServer(reason);
        if (http) dest = FindNamed(http, queue, reason);
    }
    if (!http || !dest) {
        if (dest) cupsFreeDests(1, dest);
        if (http) httpClose(http);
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
        reason = TimedOut(http) ? NoAnswer(server) : name + ": " + cupsLastErrorString();
        cupsFinishDestDocument(http, dest, info);
        cupsCancelDestJob(http, dest, job);
        sent = false;
    } else if (sent && Failed(cupsFinishDestDocument(http, dest, info))) {
        sent = false;
    }
    if (!sent && reason.empty())
        reason = TimedOut(http) ? NoAnswer(server) : name + ": " + cupsLastErrorString();
    cupsFreeDestInfo(info);
    httpClose(http);
    if (sent) {
        PrintQueueJob = job;
        PrintQueueName = name;
    }
    cupsFreeDests(1, dest);
    return sent;
}
