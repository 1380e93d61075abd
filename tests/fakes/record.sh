# Shared by the stand-in tools: appends one line to $QUILLON_FAKE_LOG holding the tool's name,
# its working folder and its arguments, separated by tabs (empty arguments stay visible).
record() {
    [ -n "${QUILLON_FAKE_LOG:-}" ] || return 0
    tool=$1
    shift
    {
        printf '%s\t%s' "$tool" "$(pwd -P)"
        for argument in "$@"; do printf '\t%s' "$argument"; done
        printf '\n'
    } >>"$QUILLON_FAKE_LOG"
}
