#pragma once

#include <QString>

#include <cstdint>
#include <optional>

// The lobby starts the client with one line of up to fifteen fields, each closed by "$". A line
// whose last character is not "$" starts a spectator: it carries fields 1 to 5 and then the
// watched player's user number. A field that is missing keeps the default given here.
struct LobbyCommandLine {
    QString AccountName;                 // field 1
    QString LoginTicket;                 // field 2
    QString ServerHost;                  // field 3, dotted IPv4 text
    std::uint16_t ServerPort = 0;        // field 4
    std::optional<QString> LocationText; // field 5; absent: the label keeps its design caption
    std::int16_t ProxyType = 0;          // field 6: 0 direct, 5 SOCKS5, anything else no connection
    QString ProxyHost;                   // field 7
    std::uint16_t ProxyPort = 0;         // field 8
    QString ProxyUser;                   // field 9
    QString ProxyPassword;               // field 10
    std::uint8_t ProxyUserLen = 0;
    std::uint8_t ProxyPassLen = 0;
    bool UseCustomCaption = false; // field 11: its leading number equals 1
    QString LobbyTitle;            // field 12 as given; see EffectiveLobbyTitle
    QString CustomCaption;         // field 13
    std::int16_t Prop_swicth = 0;  // field 14
    std::int16_t PropInitArg = 0;  // field 15
    bool WatchMode = false;
    std::optional<double> WatchedUserNumber; // spectator line: the text after field 5
};

enum class CommandLineStatus { Ok, Empty, BadField };

struct CommandLineParse {
    CommandLineStatus status = CommandLineStatus::Ok;
    LobbyCommandLine line;
    QString error; // for BadField: names the field and quotes its text
};

inline const QString DefaultLobbyTitle = QStringLiteral("Dovra山庄");

// Parses the command line as the lobby passes it (leading and trailing blanks are ignored).
// A numeric field that is empty, not a number or out of range, a proxy user or password longer
// than 255 characters, or a spectator tail that is not a number gives BadField.
CommandLineParse ParseLobbyCommandLine(const QString& commandLine);

// The title by which the lobby window is found: field 12 when the caption switch is on and the
// field is not empty, otherwise the lobby's usual title. Never empty.
QString EffectiveLobbyTitle(const LobbyCommandLine& line);

// Font size of the location label for a location text: 10 on a small table, and 2 points less
// than that for a text of more than 10 characters.
int LocationFontSize(int designPointSize, double scaleX, const QString& locationText);
