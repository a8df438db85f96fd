#pragma once

class ClientCore;

// The socket's data arrival (MainForm::Winsock1_DataArrival): every byte that has arrived goes to the receive ring and arms the
// scheduler's receive job, leaving a job already armed on its count; during the SOCKS5 handshake the bytes go to the handshake
// instead. A receive ring that overflows first stops the jobs, closes the socket and drops the rings, then shows its message,
// restores the lobby window and ends the program.
void ReceiveArrivedBytes(ClientCore& client);

// The peer closed the connection (MainForm::Winsock1_Close): the socket is closed; the link watch notices on its next tick.
// A proxy that closes during its handshake ends the handshake with its failure message.
void CloseOnPeerClose(ClientCore& client);

// The keep-alive, every 5 seconds while TimerKeepAlive runs (MainForm::TimerKeepAlive_Timer): queues the frame of code 24 from the
// local seat.
void QueueKeepAlive(ClientCore& client);
