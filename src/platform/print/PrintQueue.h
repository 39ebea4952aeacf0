// Print queues of the host's print system (CUPS, through libcups). A queue is
// named by a destination name, by an ipp:// or ipps:// address, or by an
// empty name, which stands for the system's default destination. The server
// is the one libcups finds (CUPS_SERVER, client.conf, the local scheduler).
#pragma once
#include <string>

enum PrintQueueCondition {
    QueueReady,     // exists, accepts jobs and is not stopped
    QueueStopped,   // exists but is stopped (disabled)
    QueueRejecting, // exists but does not accept jobs
    QueueMissing,   // no such queue, or no server to ask
};

// The queue's condition now, and when it is not ready the reason in words
// ("office is stopped", "no default print queue").
PrintQueueCondition PrintQueueState(const std::string& queue, std::string& reason);

// Sends a PDF document as one job with the title; false with the queue's
// reason in words when it is refused or fails on the way. PrintQueueJob is
// then the job's number and PrintQueueName the queue's name.
extern int PrintQueueJob;
extern std::string PrintQueueName;
bool PrintQueueSend(const std::string& queue, const std::string& pdf, const std::string& title,
                    std::string& reason);
