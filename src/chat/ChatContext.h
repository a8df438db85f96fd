#pragma once

struct ChatState;
struct InputContext;
class QTimer;
class TalkForm;

// What the chat input works on, by reference: the main window's input (link, table, controls,
// whisper state), the chat's own state, its rate-limit timer and the chat history window.
struct ChatContext {
    InputContext& input;
    ChatState& chat;
    QTimer& TimerChat;
    TalkForm& Talk;
};
