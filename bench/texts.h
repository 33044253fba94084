// The texts that both benchmark programs substitute in, and the plain loop
// they measure the library against: the Google Benchmark program on the build
// machine and the harness for the 32-bit Windows DLL run the same inputs.
#ifndef NEROVANE_VERSION_BENCH_TEXTS_H
#define NEROVANE_VERSION_BENCH_TEXTS_H

#include <cstddef>
#include <string>
#include <vector>

#include "version/version.h"

namespace bench {

inline const std::string kPlaceholder = "APP_NAME";
inline const std::string kName = "Nerovane";

// What a caller would write without the library: find, replace, and search on
// behind the replacement.
inline std::string replacePlainlyWith(const std::string& text,
                                      const std::string& placeholder,
                                      const std::string& name) {
  std::string result = text;
  for (auto position = result.find(placeholder); position != std::string::npos;
       position = result.find(placeholder, position + name.size())) {
    result.replace(position, placeholder.size(), name);
  }
  return result;
}

// The plain loop for a replacement of another length: find, append the text
// before the occurrence and the replacement to a new string, and search on
// behind the occurrence. Replaced in place, every occurrence would move the
// rest of the text, which costs quadratic time once the lengths differ.
inline std::string replacePlainlyByAppending(const std::string& text,
                                             const std::string& placeholder,
                                             const std::string& name) {
  std::string result;
  result.reserve(text.size());
  std::size_t from = 0;
  for (auto position = text.find(placeholder); position != std::string::npos;
       position = text.find(placeholder, from)) {
    result.append(text, from, position - from).append(name);
    from = position + placeholder.size();
  }
  result.append(text, from, std::string::npos);
  return result;
}

// The plain loop with the placeholder and the name made once.
inline std::string replacePlainly(const std::string& text) {
  return replacePlainlyWith(text, kPlaceholder, kName);
}

// The plain loop with the pieces that the library makes on every call: the
// placeholder, and a copy of the name from the shared record.
inline std::string replacePlainlyPerCall(const std::string& text) {
  const std::string placeholder("APP_NAME");
  const std::string name = version::getAppName();
  return replacePlainlyWith(text, placeholder, name);
}

// A text of exactly `size` bytes made by repeating `unit`.
inline std::string repeated(const std::string& unit, std::size_t size) {
  std::string text;
  text.reserve(size + unit.size());
  while (text.size() < size) text += unit;
  text.resize(size);
  return text;
}

inline const std::string kProse =
    "Every module of the desktop application asks which application it "
    "belongs to and which version it is. The answer is short, exact and "
    "always the same, so the question should cost next to nothing. ";

// English prose as user documentation reads: sentences and labels that begin
// with capitals, a capital A about every 115 bytes.
inline const std::string kEnglishProse =
    "After you install the application, it opens the last project you "
    "worked on, and your settings are kept from the version before. The "
    "toolbar holds the commands you use most. Are you missing one? Add it "
    "from the menu, or press the key that the menu shows beside it. When a "
    "file changes outside the application, a message asks whether to load "
    "it again. About once a week the application looks for a newer version "
    "and tells you when one is ready to install. ";

// Labels of buttons, menus and messages that begin with a capital A, with
// none, one or two placeholders.
inline const std::vector<std::string> kLabelsBeginningWithA = {
    "About APP_NAME",
    "Apply",
    "All files (*.*)",
    "Add to favourites",
    "Advanced settings",
    "Allow APP_NAME to check for updates",
    "Appearance",
    "Are you sure you want to quit APP_NAME?",
    "Always open links in APP_NAME",
    "Align to grid",
    "Arrange all windows",
    "Attach the log file to the report",
    "APP_NAME could not save the file. APP_NAME will try again.",
    "Auto-save",
    "Ask before closing a window with unsaved changes",
};

// A page of a C header of the application's plug-in interface: macros,
// constants and enum values in capitals, full of underscores, a few
// placeholders among them.
inline const std::string kUpperCaseCode =
    R"text(/* shell_window.h: the desktop shell's windows, their frames and their
 * saved placement. Every name is prefixed APP_ so that plug-ins written
 * in C can include it beside their own headers. */
#ifndef APP_SHELL_WINDOW_H
#define APP_SHELL_WINDOW_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define APP_SHELL_API_VERSION       7
#define APP_WINDOW_MIN_WIDTH        320
#define APP_WINDOW_MIN_HEIGHT       240
#define APP_WINDOW_DEFAULT_WIDTH    1280
#define APP_WINDOW_DEFAULT_HEIGHT   800
#define APP_WINDOW_MAX_TITLE        256
/* The title bar reads "Report.txt - APP_NAME" once the name is filled in. */
#define APP_WINDOW_TITLE_FORMAT     "%s - APP_NAME"
#define APP_MAX_OPEN_WINDOWS        64
#define APP_FRAME_BORDER_PX         1
#define APP_FRAME_CAPTION_PX        28
#define APP_NAME_MAX_BYTES          64

#define APP_WF_NONE                 0x0000u
#define APP_WF_VISIBLE              0x0001u
#define APP_WF_RESIZABLE            0x0002u
#define APP_WF_MAXIMIZED            0x0004u
#define APP_WF_MINIMIZED            0x0008u
#define APP_WF_FULL_SCREEN          0x0010u
#define APP_WF_ALWAYS_ON_TOP        0x0020u
#define APP_WF_NO_TASKBAR_BUTTON    0x0040u
#define APP_WF_PER_MONITOR_DPI      0x0080u
#define APP_WF_DEFAULT \
    (APP_WF_VISIBLE | APP_WF_RESIZABLE | APP_WF_PER_MONITOR_DPI)

#define APP_COUNT_OF(ARRAY)         (sizeof(ARRAY) / sizeof((ARRAY)[0]))
#define APP_MIN(A, B)               ((A) < (B) ? (A) : (B))
#define APP_MAX(A, B)               ((A) > (B) ? (A) : (B))
#define APP_CLAMP(X, LO, HI)        APP_MIN(APP_MAX((X), (LO)), (HI))
#define APP_HAS_ALL(WND, FLAGS)     (((WND)->flags & (FLAGS)) == (FLAGS))
#define APP_UNUSED(X)               ((void)(X))

typedef enum APP_WINDOW_STATE {
    APP_WS_CLOSED = 0,
    APP_WS_OPENING,
    APP_WS_NORMAL,
    APP_WS_MAXIMIZED,
    APP_WS_MINIMIZED,
    APP_WS_CLOSING,
    APP_WS_COUNT
} APP_WINDOW_STATE;

typedef enum APP_STATUS {
    APP_OK = 0,
    APP_E_INVALID_ARGUMENT = -1,
    APP_E_OUT_OF_MEMORY = -2,
    APP_E_NOT_FOUND = -3,
    APP_E_ACCESS_DENIED = -4,
    APP_E_TIMED_OUT = -5,
    APP_E_NOT_SUPPORTED = -6,
    APP_E_WINDOW_LIMIT = -7
} APP_STATUS;

typedef enum APP_DOCK_SIDE {
    APP_DOCK_NONE = 0,
    APP_DOCK_LEFT = 1,
    APP_DOCK_TOP = 2,
    APP_DOCK_RIGHT = 3,
    APP_DOCK_BOTTOM = 4
} APP_DOCK_SIDE;

typedef struct APP_RECT {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
} APP_RECT;

typedef struct APP_WINDOW_DESC {
    uint32_t struct_size;       /* sizeof(APP_WINDOW_DESC), for versioning */
    uint32_t flags;             /* APP_WF_* */
    APP_RECT placement;
    APP_DOCK_SIDE dock_side;
    const char *title;          /* UTF-8, at most APP_WINDOW_MAX_TITLE bytes */
    const char *icon_resource;  /* NULL: the icon of APP_NAME itself */
} APP_WINDOW_DESC;

typedef struct APP_WINDOW APP_WINDOW;

typedef void (*APP_CLOSE_HANDLER)(APP_WINDOW *window, void *user_data);

#define APP_WINDOW_DESC_INIT                                          \
    { sizeof(APP_WINDOW_DESC), APP_WF_DEFAULT,                        \
      { 0, 0, APP_WINDOW_DEFAULT_WIDTH, APP_WINDOW_DEFAULT_HEIGHT },  \
      APP_DOCK_NONE, NULL, NULL }

APP_STATUS APP_CreateWindow(const APP_WINDOW_DESC *desc, APP_WINDOW **out);
APP_STATUS APP_DestroyWindow(APP_WINDOW *window);
APP_STATUS APP_SetWindowTitle(APP_WINDOW *window, const char *title);
APP_STATUS APP_GetWindowRect(const APP_WINDOW *window, APP_RECT *out);
APP_STATUS APP_SetCloseHandler(APP_WINDOW *window, APP_CLOSE_HANDLER handler,
                               void *user_data);
APP_WINDOW_STATE APP_GetWindowState(const APP_WINDOW *window);
size_t APP_GetOpenWindowCount(void);

/* Saved placement: one record per window, read at start and written when
 * the window closes, so that each reopens where the user left it. */
#define APP_PLACEMENT_MAGIC         0x504C4143u /* "PLAC" */
#define APP_PLACEMENT_VERSION       2
#define APP_PLACEMENT_KEY_MAX       48

typedef struct APP_PLACEMENT_RECORD {
    uint32_t magic;             /* APP_PLACEMENT_MAGIC */
    uint16_t version;           /* APP_PLACEMENT_VERSION */
    uint16_t state;             /* APP_WINDOW_STATE */
    APP_RECT normal_rect;
    int32_t monitor_index;
    uint32_t dpi;
    char key[APP_PLACEMENT_KEY_MAX];
} APP_PLACEMENT_RECORD;

APP_STATUS APP_LoadPlacement(const char *key, APP_PLACEMENT_RECORD *out);
APP_STATUS APP_SavePlacement(const APP_PLACEMENT_RECORD *record);

#if defined(APP_SHELL_DEBUG) && APP_SHELL_DEBUG
#define APP_TRACE_WINDOW(WND, MSG) \
    APP_Trace(__FILE__, __LINE__, (WND), (MSG))
void APP_Trace(const char *file, int line, const APP_WINDOW *window,
               const char *message);
#else
#define APP_TRACE_WINDOW(WND, MSG)  ((void)0)
#endif

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* APP_SHELL_WINDOW_H */
)text";

// The application's settings file: a key a line, each beginning with APP_,
// the placeholder among them as a key and in a few values.
inline const std::string kConfigKeys =
    R"text(# settings.env: written by the shell on exit, read at start
APP_NAME=Nerovane
APP_SETTINGS_VERSION=7
APP_LANGUAGE=en-GB
APP_LOCALE_DECIMAL_SEPARATOR=.
APP_LOCALE_FIRST_DAY_OF_WEEK=MONDAY
APP_THEME=SYSTEM
APP_THEME_ACCENT_COLOUR=#2E6FD8
APP_FONT_FAMILY=Segoe UI
APP_FONT_SIZE_PT=10
APP_WINDOW_WIDTH=1280
APP_WINDOW_HEIGHT=800
APP_WINDOW_LEFT=160
APP_WINDOW_TOP=90
APP_WINDOW_STATE=MAXIMIZED
APP_WINDOW_MONITOR=0
APP_WINDOW_DPI=144
APP_WINDOW_TITLE_FORMAT=%s - APP_NAME
APP_SIDEBAR_VISIBLE=1
APP_SIDEBAR_WIDTH=280
APP_SIDEBAR_DOCK_SIDE=LEFT
APP_STATUS_BAR_VISIBLE=1
APP_TOOLBAR_VISIBLE=1
APP_TOOLBAR_ICON_SIZE=24
APP_TOOLBAR_SHOW_LABELS=0
APP_TABS_MAX_OPEN=32
APP_TABS_CLOSE_BUTTON=ON_HOVER
APP_TABS_RESTORE_ON_START=1
APP_RECENT_FILES_MAX=12
APP_RECENT_FILES_SHOW_PATHS=0
APP_AUTOSAVE_ENABLED=1
APP_AUTOSAVE_INTERVAL_S=120
APP_AUTOSAVE_KEEP_VERSIONS=5
APP_BACKUP_DIR=%LOCALAPPDATA%\Nerovane\Backups
APP_BACKUP_MAX_SIZE_MB=512
APP_UNDO_LEVELS=200
APP_CONFIRM_ON_EXIT=1
APP_CONFIRM_ON_DELETE=1
APP_EDITOR_TAB_WIDTH=4
APP_EDITOR_INSERT_SPACES=1
APP_EDITOR_WORD_WRAP=0
APP_EDITOR_SHOW_WHITESPACE=0
APP_EDITOR_LINE_NUMBERS=1
APP_EDITOR_HIGHLIGHT_LINE=1
APP_EDITOR_CARET_BLINK_MS=530
APP_EDITOR_ZOOM_PERCENT=100
APP_SPELL_CHECK_ENABLED=1
APP_SPELL_CHECK_LANGUAGES=en-GB,de-DE
APP_PRINT_PAPER_SIZE=A4
APP_PRINT_MARGIN_MM=20
APP_PRINT_HEADER=&f - APP_NAME
APP_PRINT_FOOTER=Page &p of &P
APP_EXPORT_PDF_EMBED_FONTS=1
APP_EXPORT_IMAGE_DPI=300
APP_EXPORT_DEFAULT_FORMAT=PDF
APP_UPDATE_CHECK_ENABLED=1
APP_UPDATE_CHECK_INTERVAL_H=168
APP_UPDATE_CHANNEL=STABLE
APP_UPDATE_LAST_CHECK=2024-11-18T09:42:07Z
APP_UPDATE_PROXY_MODE=SYSTEM
APP_NETWORK_TIMEOUT_MS=15000
APP_NETWORK_RETRIES=3
APP_TELEMETRY_ENABLED=0
APP_CRASH_REPORTS_ENABLED=1
APP_CRASH_REPORTS_INCLUDE_LOG=0
APP_LOG_LEVEL=WARNING
APP_LOG_DIR=%LOCALAPPDATA%\Nerovane\Logs
APP_LOG_MAX_FILES=10
APP_LOG_MAX_FILE_SIZE_KB=2048
APP_PLUGINS_ENABLED=1
APP_PLUGINS_DIR=%APPDATA%\Nerovane\Plugins
APP_PLUGINS_SAFE_MODE=0
APP_PLUGINS_LOAD_TIMEOUT_MS=5000
APP_SHORTCUT_SCHEME=DEFAULT
APP_SHORTCUT_QUICK_OPEN=CTRL+P
APP_SHORTCUT_COMMAND_PALETTE=CTRL+SHIFT+P
APP_SHORTCUT_TOGGLE_SIDEBAR=CTRL+B
APP_SHORTCUT_FIND_IN_FILES=CTRL+SHIFT+F
APP_GPU_ACCELERATION=AUTO
APP_GPU_VSYNC=1
APP_ANIMATIONS_ENABLED=1
APP_ANIMATION_SPEED_PERCENT=100
APP_ACCESSIBILITY_HIGH_CONTRAST=0
APP_ACCESSIBILITY_SCREEN_READER=AUTO
APP_ACCESSIBILITY_REDUCED_MOTION=0
APP_NOTIFICATIONS_ENABLED=1
APP_NOTIFICATIONS_SOUND=0
APP_NOTIFICATIONS_QUIET_HOURS=22:00-07:00
APP_ABOUT_DIALOG_TITLE=About APP_NAME
APP_FIRST_RUN_COMPLETED=1
APP_FIRST_RUN_VERSION=70.1
APP_LICENCE_ACCEPTED=1
APP_INSTANCE_SINGLE=1
APP_INSTANCE_PIPE_NAME=\\.\pipe\nerovane-shell-70
APP_TEMP_DIR=%TEMP%\Nerovane
APP_TEMP_CLEAN_ON_EXIT=1
APP_CACHE_MAX_SIZE_MB=256
APP_CACHE_THUMBNAILS=1
APP_SEARCH_INDEX_ENABLED=1
APP_SEARCH_INDEX_EXCLUDE=*.tmp;*.bak;~$*
APP_SEARCH_MAX_RESULTS=500
APP_SEARCH_CASE_SENSITIVE=0
APP_SEARCH_WHOLE_WORDS=0
APP_SEARCH_REGEX=0
APP_FILE_ENCODING_DEFAULT=UTF-8
APP_FILE_LINE_ENDINGS=CRLF
APP_FILE_TRIM_TRAILING_SPACE=1
APP_FILE_WATCH_EXTERNAL_CHANGES=1
APP_FILE_RELOAD_WITHOUT_ASKING=0
APP_FILE_ASSOCIATIONS=.nvp;.nvt;.txt
APP_PROJECT_LAST_OPENED=D:\Work\Quarterly report
APP_PROJECT_OPEN_ON_START=1
APP_PROJECT_MAX_RECENT=8
APP_SYNC_ENABLED=0
APP_SYNC_SERVER_URL=https://sync.example.invalid/v2
APP_SYNC_INTERVAL_MIN=15
APP_SYNC_ON_METERED_NETWORK=0
APP_CLIPBOARD_HISTORY_SIZE=20
APP_CLIPBOARD_KEEP_FORMATTING=1
APP_DRAG_DROP_ENABLED=1
APP_DRAG_THRESHOLD_PX=4
APP_SCROLL_LINES_PER_NOTCH=3
APP_SCROLL_SMOOTH=1
APP_SCROLL_PAST_END=0
APP_MINIMAP_VISIBLE=0
APP_MINIMAP_WIDTH=120
APP_SPLASH_SCREEN=1
APP_SPLASH_TEXT=Starting APP_NAME...
APP_TRAY_ICON=1
APP_TRAY_MINIMIZE_TO=0
APP_TRAY_CLOSE_TO=0
APP_HELP_URL=https://help.example.invalid/70/
APP_HELP_OPEN_IN_BROWSER=1
APP_FEEDBACK_PROMPT_AFTER_DAYS=30
APP_DEVELOPER_MODE=0
APP_DEVELOPER_CONSOLE_HOTKEY=CTRL+ALT+F12
APP_EXPERIMENTAL_FEATURES=
APP_RENDER_FONT_SMOOTHING=CLEARTYPE
APP_RENDER_MAX_FPS=60
APP_INPUT_IME_INLINE=1
APP_INPUT_DEAD_KEYS=1
APP_SESSION_RESTORE=ASK
APP_SESSION_AUTOSAVE_S=300
APP_SESSION_MAX_WINDOWS=8
APP_STARTUP_PROFILE=0
APP_STARTUP_TIMEOUT_S=30
)text";

// The same settings as JSON with upper-case keys, a few placeholders in the
// values.
inline const std::string kUpperCaseJson = R"text({
  "SCHEMA_VERSION": 3,
  "PRODUCT": {
    "DISPLAY_NAME": "APP_NAME",
    "EDITION": "DESKTOP",
    "VERSION_MAJOR": 70,
    "VERSION_MINOR": 1,
    "BUILD_CHANNEL": "STABLE",
    "ABOUT_TEXT": "APP_NAME keeps your projects, drafts and settings in one place."
  },
  "MAIN_WINDOW": {
    "WIDTH": 1280,
    "HEIGHT": 800,
    "LEFT": 160,
    "TOP": 90,
    "STATE": "MAXIMIZED",
    "MONITOR_INDEX": 0,
    "DPI_SCALE_PERCENT": 150,
    "TITLE_FORMAT": "%s - APP_NAME",
    "SIDEBAR": {"VISIBLE": true, "WIDTH_PX": 280, "DOCK_SIDE": "LEFT"},
    "STATUS_BAR": {"VISIBLE": true, "SHOW_LINE_COLUMN": true, "SHOW_ENCODING": true},
    "TOOLBAR": {"VISIBLE": true, "ICON_SIZE_PX": 24, "SHOW_LABELS": false}
  },
  "EDITOR": {
    "FONT_FAMILY": "Cascadia Mono",
    "FONT_SIZE_PT": 11,
    "TAB_WIDTH": 4,
    "INSERT_SPACES": true,
    "WORD_WRAP": "OFF",
    "LINE_NUMBERS": "ON",
    "HIGHLIGHT_CURRENT_LINE": true,
    "SHOW_WHITESPACE": "BOUNDARY",
    "CARET_STYLE": "LINE",
    "CARET_BLINK_MS": 530,
    "AUTO_CLOSE_BRACKETS": true,
    "AUTO_INDENT": "KEEP",
    "RULERS": [80, 100],
    "ZOOM_PERCENT": 100
  },
  "FILES": {
    "DEFAULT_ENCODING": "UTF-8",
    "LINE_ENDINGS": "CRLF",
    "TRIM_TRAILING_WHITESPACE": true,
    "INSERT_FINAL_NEWLINE": true,
    "WATCH_EXTERNAL_CHANGES": true,
    "EXCLUDE_PATTERNS": ["*.tmp", "*.bak", "~$*", "Thumbs.db"],
    "RECENT": [
      {"PATH": "D:\\Work\\Quarterly report\\summary.nvt", "OPENED_AT": "2024-11-18T09:40:12Z", "PINNED": true},
      {"PATH": "D:\\Work\\Quarterly report\\figures.nvt", "OPENED_AT": "2024-11-17T16:05:44Z", "PINNED": false},
      {"PATH": "C:\\Users\\mara\\Documents\\Letters\\landlord.txt", "OPENED_AT": "2024-11-15T11:21:03Z", "PINNED": false},
      {"PATH": "C:\\Users\\mara\\Desktop\\todo.txt", "OPENED_AT": "2024-11-14T08:02:59Z", "PINNED": false}
    ]
  },
  "AUTOSAVE": {
    "ENABLED": true,
    "INTERVAL_SECONDS": 120,
    "KEEP_VERSIONS": 5,
    "BACKUP_DIR": "%LOCALAPPDATA%\\Nerovane\\Backups",
    "MAX_BACKUP_SIZE_MB": 512
  },
  "UPDATES": {
    "CHECK_ENABLED": true,
    "CHECK_INTERVAL_HOURS": 168,
    "CHANNEL": "STABLE",
    "LAST_CHECK_UTC": "2024-11-18T09:42:07Z",
    "PROXY_MODE": "SYSTEM",
    "NOTIFY_TEXT": "A new version of APP_NAME is ready to install."
  },
  "NETWORK": {"TIMEOUT_MS": 15000, "RETRIES": 3, "RETRY_DELAY_MS": 500, "USE_SYSTEM_CERTIFICATES": true},
  "PRIVACY": {
    "TELEMETRY_ENABLED": false,
    "CRASH_REPORTS_ENABLED": true,
    "CRASH_REPORTS_INCLUDE_LOG": false,
    "CLEAR_RECENT_ON_EXIT": false
  },
  "LOGGING": {
    "LEVEL": "WARNING",
    "DIR": "%LOCALAPPDATA%\\Nerovane\\Logs",
    "MAX_FILES": 10,
    "MAX_FILE_SIZE_KB": 2048,
    "INCLUDE_THREAD_IDS": false
  },
  "SHORTCUTS": {
    "SCHEME": "DEFAULT",
    "QUICK_OPEN": "CTRL+P",
    "COMMAND_PALETTE": "CTRL+SHIFT+P",
    "TOGGLE_SIDEBAR": "CTRL+B",
    "FIND_IN_FILES": "CTRL+SHIFT+F",
    "GO_TO_LINE": "CTRL+G",
    "SPLIT_EDITOR": "CTRL+BACKSLASH"
  },
  "PLUGINS": {
    "ENABLED": true,
    "SAFE_MODE": false,
    "LOAD_TIMEOUT_MS": 5000,
    "INSTALLED": [
      {"ID": "NV_SPELL_CHECK", "VERSION": "3.2.0", "ENABLED": true},
      {"ID": "NV_PDF_EXPORT", "VERSION": "1.9.4", "ENABLED": true},
      {"ID": "NV_GIT_STATUS", "VERSION": "0.7.1", "ENABLED": false},
      {"ID": "NV_WORD_COUNT", "VERSION": "2.0.0", "ENABLED": true}
    ]
  },
  "ACCESSIBILITY": {
    "HIGH_CONTRAST": false,
    "SCREEN_READER": "AUTO",
    "REDUCED_MOTION": false,
    "MIN_TARGET_SIZE_PX": 24,
    "CAPTION_FONT_SCALE_PERCENT": 100,
    "KEYBOARD_FOCUS_RING": "ALWAYS"
  },
  "PRINTING": {
    "PAPER_SIZE": "A4",
    "ORIENTATION": "PORTRAIT",
    "MARGINS_MM": {"TOP": 20, "BOTTOM": 20, "LEFT": 25, "RIGHT": 20},
    "HEADER_TEXT": "&f",
    "FOOTER_TEXT": "Page &p of &P",
    "COLOUR_MODE": "GREYSCALE",
    "EMBED_FONTS_IN_PDF": true
  },
  "SEARCH": {"INDEX_ENABLED": true, "MAX_RESULTS": 500, "CASE_SENSITIVE": false, "WHOLE_WORDS": false},
  "NOTIFICATIONS": {"ENABLED": true, "SOUND": false, "QUIET_HOURS": "22:00-07:00"},
  "FIRST_RUN": {"COMPLETED": true, "VERSION": "70.1", "LICENCE_ACCEPTED": true}
}
)text";

// `filler` repeated, with a placeholder every `spacing` bytes.
inline std::string withPlaceholderEvery(std::size_t spacing,
                                        const std::string& filler) {
  return repeated(filler, spacing - kPlaceholder.size()) + kPlaceholder;
}

// A text of `size` bytes of `filler` with `count` placeholders spread evenly
// over it, as user-interface texts hold them.
inline std::string withPlaceholders(const std::string& filler, std::size_t size,
                                    std::size_t count) {
  std::string text = repeated(filler, size);
  const std::size_t gap = (size - count * kPlaceholder.size()) / (count + 1);
  for (std::size_t i = 0; i < count; ++i) {
    text.replace(gap * (i + 1) + kPlaceholder.size() * i, kPlaceholder.size(),
                 kPlaceholder);
  }
  return text;
}

// A page of help text.
inline std::string helpText() { return withPlaceholders(kProse, 4 << 10, 6); }

// A page of English help text, with capitals.
inline std::string englishHelpText() {
  return withPlaceholders(kEnglishProse, 4 << 10, 6);
}

// The labels that begin with A, one after another, a line each.
inline std::string labelLines() {
  std::string lines;
  for (const std::string& label : kLabelsBeginningWithA) lines += label + "\n";
  return lines;
}

struct Size {
  const char* name;
  std::size_t bytes;
};

inline const Size kFourKiB = {"4KiB", 4 << 10};
inline const std::vector<Size> kSizes = {
    {"64B", 64}, kFourKiB, {"1MiB", 1 << 20}, {"16MiB", 16 << 20}};

// A unit repeated to each of `sizes`.
struct Shape {
  const char* name;
  std::string unit;
  std::vector<Size> sizes;
};

// Prose with a placeholder every KiB, and the densest text of placeholders in
// prose, one every 16 bytes.
inline std::string onePerKiB() { return withPlaceholderEvery(1024, kProse); }
inline const std::string kOnePer16B = "APP_NAME, again ";

inline std::vector<Shape> shapes() {
  std::string withZeroBytes = withPlaceholderEvery(256, kProse);
  for (std::size_t i = 5; i < withZeroBytes.size() - kPlaceholder.size();
       i += 7) {
    withZeroBytes[i] = '\0';
  }
  std::vector<Size> upTo64MiB = kSizes;
  upTo64MiB.push_back({"64MiB", 64 << 20});
  std::vector<Size> withFourMiB = kSizes;
  withFourMiB.insert(withFourMiB.end() - 1, {"4MiB", 4 << 20});
  return {
      {"prose", kProse, kSizes},
      {"one_per_KiB", onePerKiB(), kSizes},
      {"one_per_16B", kOnePer16B, kSizes},
      {"only_placeholders", kPlaceholder, kSizes},
      {"near_misses",
       "APP_NAM APP_ app_name App_Name APP NAME AAAAAAAAAAAAAAAAAAAAAP_NAME ",
       kSizes},
      {"zero_bytes", withZeroBytes, kSizes},
      // Identifiers and file names: an underscore every few bytes, each a
      // candidate for the placeholder's underscore.
      {"snake_case",
       withPlaceholderEvery(4 << 10, "open_file_name_of_the_current_user "),
       kSizes},
      {"rule_lines", std::string(72, '_') + "\n", kSizes},
      {"only_underscores", "_", upTo64MiB},
      // No placeholder, but its bytes in a repeating unit that a search
      // hill-climbed to: it cost the finder that moved its anchor most.
      {"adversarial_periodic", "MPMAEPN__NPA", kSizes},
      // English with capitals: a capital A at the start of many sentences
      // and labels, and a page of help with a few placeholders.
      {"english_prose", kEnglishProse, withFourMiB},
      {"english_help", englishHelpText(), {kFourKiB}},
      {"labels_beginning_with_a", labelLines(), kSizes},
      // Code, settings and JSON full of upper-case names, many of them
      // beginning with APP_: the placeholder's bytes, and pairs of them at
      // its offsets, stand everywhere.
      {"upper_case_code", kUpperCaseCode, {kFourKiB, {"256KiB", 256 << 10}}},
      {"config_keys", kConfigKeys, {kFourKiB}},
      {"upper_case_json", kUpperCaseJson, {kFourKiB}},
  };
}

// Replacements shorter and longer than the placeholder, which take the
// routine's path for other lengths.
inline const std::string kShorterName = "Nv";
inline const std::string kLongerName = "Nerovane Desktop Workshop";

// The texts on which the replacements of other lengths are measured, from
// 4 KiB up.
inline std::vector<Shape> otherLengthShapes() {
  const std::vector<Size> sizes = {kFourKiB, {"1MiB", 1 << 20}};
  return {{"one_per_KiB", onePerKiB(), sizes},
          {"english_help", englishHelpText(), sizes},
          {"one_per_16B", kOnePer16B, sizes}};
}

// The name of a row of a replacement of another length.
inline std::string otherLengthRowName(const char* shape,
                                      const std::string& replacement) {
  return std::string(shape) + " to \"" + replacement + "\"";
}

// A user-interface text: a label, a message or a title.
struct UiText {
  std::string name;
  std::string text;
};

// Texts of 16 to 256 bytes with none, one and two placeholders.
inline std::vector<UiText> uiTexts() {
  std::vector<UiText> texts;
  for (std::size_t size : {16, 32, 64, 128, 256}) {
    for (std::size_t count : {0, 1, 2}) {
      texts.push_back({std::to_string(size) + "B, " + std::to_string(count) +
                           " placeholder" + (count == 1 ? "" : "s"),
                       withPlaceholders(kProse, size, count)});
    }
  }
  return texts;
}

}  // namespace bench

#endif  // NEROVANE_VERSION_BENCH_TEXTS_H
