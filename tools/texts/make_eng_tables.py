#!/usr/bin/env python3
"""Writes the English text tables of vorlacom in their fixed-column layouts.

Edit the entry lists below and run the script; it rewrites tab/eng/*.dat and
Hdr/*.hdr under resources/vorlacom. Lines appended to the .dat files by hand
(keeping the columns) survive a rerun.
"""
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "resources", "vorlacom")

HEADERS = {
    "three": [
        "! Columns  1-40: id (dialog.control.attribute, dialog.attribute, global.*)",
        "! Column     41: flag",
        "! Columns 42-  : text; \\n stands for a line break",
        "! Lines that begin with ! or a blank are comments.",
    ],
    "message": [
        "! Columns  1-30: key",
        "! Columns 32-51: title",
        "! Columns 53-55: buttons (O, OC, YN, YNC)",
        "! Column     57: default button (2, 3, C)",
        "! Column     59: icon (A/I information, H/S stop, Q question, other warning)",
        "! Columns 61-  : text, a printf format; \\n stands for a line break",
    ],
    "error": [
        "! Columns  1-40: service (GLOBAL for the transport statuses)",
        "! Columns 42-44: error number",
        "! Columns 46-65: title",
        "! Columns 67-  : text",
    ],
}

WINDOW = [
    ("RemoteServiceError.Title", "Server Error"),
    ("Menu.VisualProperties", "Visual Properties..."),
    ("AboutDlg.Title", "About"),
    ("AboutDlg.Static.Name", "Library Client"),
    ("AboutDlg.Static.Version", "Version %s   Server %s"),
    ("WaitMessage.Title", "Please wait"),
    ("global.Btn.OK", "OK"),
    ("global.Btn.Cancel", "Cancel"),
    ("global.Btn.Help", "Help"),
]

STATUSBAR = [
    ("STANDARD_MESSAGE", "Waiting for the server... (click the animation to cancel)"),
    ("EXTRACTING_REMOTE_FILES", "Extracting files from the server..."),
    ("PRINT_CONFIG", "Print configuration"),
]

MENU = [
    ("EXIT", "E&xit"),
    ("HELP_ABOUT", "&About..."),
    ("CUSTOMIZE", "&Customize..."),
]

# key, title, buttons, default, icon, text
MESSAGES = [
    ("SERVER_MESSAGE", "Server Message", "O", " ", "I", "%s"),
    ("SaveDefCanNotOpenFile", "Error", "O", " ", "S", "Can not open the file %s"),
    ("AddControlError", "Framework", "O", " ", "S", "Control %d cannot be added to the table of %s"),
    ("GetControlError", "Framework", "O", " ", "S", "Control %d is not registered in %s"),
    ("GetSlotError", "Framework", "O", " ", "S", "Control %d has no place on a screen of %s"),
    ("GoPositionError", "Framework", "O", " ", "S", "Position %d is not known in %s"),
    ("GetControlMismatch", "Framework", "O", " ", "S", "Control %d of %s is registered as %s, not as %s"),
]

# service, number, title, text
ERRORS = [
    ("GLOBAL", -1, "Network", "The network layer could not be started."),
    ("GLOBAL", -2, "Network", "No connection to the server could be made (no socket)."),
    ("GLOBAL", -4, "Network", "The server's host name could not be found."),
    ("GLOBAL", -5, "Network", "The server could not be reached."),
    ("GLOBAL", -6, "Network", "The request could not be sent to the server."),
    ("GLOBAL", -7, "Network", "The server's reply could not be received or was cut short."),
    ("GLOBAL", -8, "Network", "The request could not be prepared for sending."),
    ("GLOBAL", -11, "Library", "The library code is not defined in library.ini."),
    ("GLOBAL", -22, "Cancelled", "The server call was cancelled."),
    ("GLOBAL", -33, "Version", "The server runs another version than this client."),
    ("GLOBAL", -90, "File Transfer", "The server refused the file's path."),
    ("GLOBAL", -91, "File Transfer", "A local file could not be examined, opened, created or copied."),
    ("GLOBAL", -92, "File Transfer", "Writing the local file failed."),
    ("GLOBAL", -93, "File Transfer", "The server could not open or create the file."),
    ("GLOBAL", -94, "File Transfer", "The file is empty or its size is unknown."),
    ("GLOBAL", -95, "File Transfer", "The downloaded file could not be unpacked."),
    ("GLOBAL", -96, "Offline", "The client works offline: the request was not sent."),
    ("GLOBAL", -97, "File Transfer", "A piece of the file was sent only in part."),
]


def three(entries):
    out = []
    for key, text in entries:
        assert len(key) <= 40, key
        out.append(f"{key:<40} {text}")
    return out


def messages(entries):
    out = []
    for key, title, buttons, default, icon, text in entries:
        assert len(key) <= 30 and len(title) <= 20 and len(buttons) <= 3
        line = f"{key:<30} {title:<20} {buttons:<3} {default} {icon} {text}"
        assert line[60:] == text
        out.append(line)
    return out


def errors(entries):
    out = []
    for key, number, title, text in entries:
        line = f"{key:<40} {number:<3} {title:<20} {text}"
        assert int(line[41:44]) == number and line[66:] == text and len(line) > 64
        out.append(line)
    return out


KEY_WIDTH = {"three": 40, "message": 30, "error": 44}


def write(name, header, lines):
    """Writes the table; lines others added by hand (keys not listed here) are kept."""
    path = os.path.join(ROOT, "tab", "eng", name)
    width = KEY_WIDTH[header]
    ours = {line[:width].rstrip() for line in lines}
    kept = []
    if os.path.exists(path):
        with open(path, encoding="latin-1") as f:
            for line in f.read().splitlines():
                if not line or line[0] in "! ":
                    continue
                if line[:width].rstrip() not in ours:
                    kept.append(line)
    with open(os.path.join(ROOT, "Hdr", name.replace(".dat", ".hdr")), "w", newline="\n") as f:
        f.write("\n".join(HEADERS[header]) + "\n")
    with open(path, "w", newline="\n", encoding="latin-1") as f:
        f.write("\n".join(HEADERS[header]) + "\n\n" + "\n".join(lines + kept) + "\n")


if __name__ == "__main__":
    write("window.dat", "three", three(WINDOW))
    write("statusbr.dat", "three", three(STATUSBAR))
    write("menu.dat", "three", three(MENU))
    write("message.dat", "message", messages(MESSAGES))
    write("error.dat", "error", errors(ERRORS))
