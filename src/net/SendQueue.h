#pragma once

#include "net/MessageFrame.h"

struct LinkState;
struct SchedulerJobs;

// Encodes the header (and for a chat frame, code 19, the text waiting in ChatOut) into a frame
// stamped with the session token, appends it to the send ring and arms the send job. Every
// negative value of the header is left with its sign bit cleared. A chat frame without text is
// not sent. A frame that finds the send ring full is refused and counted, never written over
// frames not yet sent.
void SendCommand(LinkState& link, SchedulerJobs& jobs, MessageHeader& header);

// Stamps the session token into a ready frame, appends it to the send ring and arms the send job
// (refused and counted like SendCommand's when the ring is full).
void SendRawPacket(LinkState& link, SchedulerJobs& jobs, MessageFrame& frame);

// Drops the keep-alive frames waiting in the send ring; the other frames stay, in their order.
void DropQueuedKeepAlives(LinkState& link);

// Empties both rings.
void ResetNetBuffers(LinkState& link);
