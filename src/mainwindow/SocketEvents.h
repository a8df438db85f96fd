#pragma once

class Client;

// The socket's data arrival: every byte that has arrived goes to the receive ring and arms the
// scheduler's receive job; during the SOCKS5 handshake the bytes go to the handshake instead.
// A receive ring that overflows restores the lobby window and ends the program.
void Winsock1_DataArrival(Client& client);

// The peer closed the connection: the socket is closed; the link watch notices on its next tick.
void Winsock1_Close(Client& client);

// The keep-alive, every 5 seconds while TimerKeepAlive runs: queues the frame of code 24 from the
// local seat.
void TimerKeepAlive_Timer(Client& client);
