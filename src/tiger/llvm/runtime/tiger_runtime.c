/* The library every compiled Tiger program links with.
 *
 * Values as the generated code sees them:
 *   int     a 32-bit two's-complement integer;
 *   string  a pointer to its first byte; the bytes end with a NUL (so a string can be handed to a C
 *           primitive as it is) and the 32-bit length sits just before them;
 *   array   a pointer to { int32_t length; element items[length]; };
 *   record  a pointer to its fields; nil is the null pointer.
 * Records, arrays and strings are never freed: there is no collector, and a bump allocator keeps
 * allocation as cheap as the programs that rely on it expect.
 *
 * A place is the number of the expression that failed: its top byte picks a table of
 * tiger_place_tables, which the generated code defines (one for each part a large program was
 * compiled in), the rest is its index there. Numbers keep the many checks of a large program
 * small. Every runtime error prints the place as FILE:LINE.COLUMN, after what the program printed
 * so far, and ends the program with status 1. */

#include <signal.h>
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <ucontext.h>
#include <unistd.h>

typedef struct {
    int32_t length;
    char bytes[];
} tiger_string;

typedef struct {
    int32_t length;
    int32_t items[];
} tiger_int_array;

typedef struct {
    int32_t length;
    void* items[];
} tiger_pointer_array;

#define TIGER_NORETURN __attribute__((noreturn, cold, noinline))

static tiger_string* header_of(const char* s)
{
    return (tiger_string*)(s - offsetof(tiger_string, bytes));
}

static int32_t length_of(const char* s)
{
    return header_of(s)->length;
}

/* ---- errors ---------------------------------------------------------------------------------- */

/* Three numbers a place: the file's index in tiger_files, the line and the column. */
extern const int32_t* const tiger_place_tables[];
extern const char* const tiger_files[];

TIGER_NORETURN static void fail_in(const char* where, const char* message)
{
    fflush(stdout);
    fprintf(stderr, "%s: runtime error: %s\n", where, message);
    fflush(stderr);
    _Exit(1);
}

TIGER_NORETURN static void fail(int32_t place, const char* message)
{
    const uint32_t number = (uint32_t)place;
    const int32_t* at = &tiger_place_tables[number >> 24][3 * (number & 0xFFFFFF)];
    fflush(stdout);
    fprintf(stderr, "%s:%d.%d: runtime error: %s\n", tiger_files[at[0]], (int)at[1], (int)at[2], message);
    fflush(stderr);
    _Exit(1);
}

TIGER_NORETURN static void fail_index(int32_t place, int32_t index, int32_t size)
{
    char message[96];
    snprintf(message, sizeof message, "index %d out of bounds of an array of size %d", (int)index, (int)size);
    fail(place, message);
}

/* The checks are calls in the generated code, one line each however large the program, and inlined
   by the optimiser (and by clang even at -O0), so that they cost what a branch costs. */
#define TIGER_CHECK __attribute__((always_inline))

TIGER_CHECK void tiger_check_index(int32_t place, int32_t index, int32_t size)
{
    /* One unsigned comparison rejects negative indices too. */
    if ((uint32_t)index >= (uint32_t)size)
        fail_index(place, index, size);
}

TIGER_CHECK void tiger_check_nil(int32_t place, const void* record)
{
    if (!record)
        fail(place, "field access on nil");
}

TIGER_CHECK void tiger_check_division(int32_t place, int32_t divisor)
{
    if (divisor == 0)
        fail(place, "division by zero");
}

TIGER_NORETURN static void out_of_memory(void)
{
    fail_in("tiger", "out of memory");
}

/* ---- allocation ------------------------------------------------------------------------------ */

enum { CHUNK_SIZE = 1 << 20, LARGE_OBJECT = CHUNK_SIZE / 16 };

static char* chunk_next;
static char* chunk_end;

static void* allocate_slowly(size_t size)
{
    if (size >= LARGE_OBJECT) {
        void* block = malloc(size);
        if (!block)
            out_of_memory();
        return block;
    }
    char* chunk = malloc(CHUNK_SIZE);
    if (!chunk)
        out_of_memory();
    chunk_next = chunk + size;
    chunk_end = chunk + CHUNK_SIZE;
    return chunk;
}

void* tiger_alloc(size_t size)
{
    size = (size + 7u) & ~(size_t)7u;
    if (size > (size_t)(chunk_end - chunk_next))
        return allocate_slowly(size);
    void* block = chunk_next;
    chunk_next += size;
    return block;
}

static void check_array_size(int32_t size, int32_t place)
{
    if (size < 0) {
        char message[64];
        snprintf(message, sizeof message, "negative array size %d", (int)size);
        fail(place, message);
    }
}

void* tiger_new_int_array(int32_t size, int32_t init, int32_t place)
{
    check_array_size(size, place);
    tiger_int_array* array = tiger_alloc(sizeof(tiger_int_array) + (size_t)size * sizeof(int32_t));
    array->length = size;
    if (init == 0)
        memset(array->items, 0, (size_t)size * sizeof(int32_t));
    else
        for (int32_t i = 0; i < size; ++i)
            array->items[i] = init;
    return array;
}

void* tiger_new_pointer_array(int32_t size, void* init, int32_t place)
{
    check_array_size(size, place);
    tiger_pointer_array* array = tiger_alloc(sizeof(tiger_pointer_array) + (size_t)size * sizeof(void*));
    array->length = size;
    for (int32_t i = 0; i < size; ++i)
        array->items[i] = init;
    return array;
}

/* ---- strings --------------------------------------------------------------------------------- */

static tiger_string empty_string = {0};

/* Every one-character string, so that chr and getchar never allocate. */
static struct {
    int32_t length;
    char bytes[2];
} single_characters[256];

static char* new_string(int32_t length)
{
    tiger_string* string = tiger_alloc(sizeof(tiger_string) + (size_t)length + 1);
    string->length = length;
    string->bytes[length] = '\0';
    return string->bytes;
}

int32_t tiger_string_equal(const char* a, const char* b)
{
    if (a == b)
        return 1;
    int32_t length = length_of(a);
    return length == length_of(b) && memcmp(a, b, (size_t)length) == 0;
}

/* Byte order, the shorter string first where one is the beginning of the other. */
int32_t tiger_string_compare(const char* a, const char* b)
{
    int32_t length_a = length_of(a);
    int32_t length_b = length_of(b);
    int order = memcmp(a, b, (size_t)(length_a < length_b ? length_a : length_b));
    if (order != 0)
        return order < 0 ? -1 : 1;
    return (length_a > length_b) - (length_a < length_b);
}

/* ---- the library ----------------------------------------------------------------------------- */

void tiger_print(const char* s)
{
    fwrite_unlocked(s, 1, (size_t)length_of(s), stdout);
}

void tiger_print_err(const char* s)
{
    fflush(stdout);
    fwrite(s, 1, (size_t)length_of(s), stderr);
}

void tiger_print_int(int32_t value)
{
    char digits[16];
    char* end = digits + sizeof digits;
    char* first = end;
    /* Counting in unsigned keeps the most negative integer printable. */
    uint32_t magnitude = value < 0 ? 0u - (uint32_t)value : (uint32_t)value;
    do {
        *--first = (char)('0' + magnitude % 10u);
        magnitude /= 10u;
    } while (magnitude != 0);
    if (value < 0)
        *--first = '-';
    fwrite_unlocked(first, 1, (size_t)(end - first), stdout);
}

void tiger_flush(void)
{
    fflush(stdout);
}

const char* tiger_getchar(void)
{
    fflush(stdout);
    int c = getchar_unlocked();
    return c == EOF ? empty_string.bytes : single_characters[c].bytes;
}

int32_t tiger_ord(const char* s)
{
    return length_of(s) == 0 ? -1 : (int32_t)(unsigned char)s[0];
}

const char* tiger_chr(int32_t code, int32_t place)
{
    if (code < 0 || code > 255) {
        char message[64];
        snprintf(message, sizeof message, "chr(%d) is outside 0 to 255", (int)code);
        fail(place, message);
    }
    return single_characters[code].bytes;
}

int32_t tiger_size(const char* s)
{
    return length_of(s);
}

const char* tiger_substring(const char* s, int32_t first, int32_t count, int32_t place)
{
    int32_t length = length_of(s);
    if (first < 0 || count < 0 || first > length || count > length - first) {
        char message[112];
        snprintf(message, sizeof message, "substring(s, %d, %d) is outside a string of size %d", (int)first, (int)count,
                 (int)length);
        fail(place, message);
    }
    if (count == 1)
        return single_characters[(unsigned char)s[first]].bytes;
    if (count == length)
        return s;
    char* result = new_string(count);
    memcpy(result, s + first, (size_t)count);
    return result;
}

const char* tiger_concat(const char* a, const char* b)
{
    int32_t length_a = length_of(a);
    int32_t length_b = length_of(b);
    if (length_a == 0)
        return b;
    if (length_b == 0)
        return a;
    if (length_b > INT32_MAX - length_a)
        out_of_memory();
    char* result = new_string(length_a + length_b);
    memcpy(result, a, (size_t)length_a);
    memcpy(result + length_a, b, (size_t)length_b);
    return result;
}

int32_t tiger_not(int32_t value)
{
    return value == 0;
}

TIGER_NORETURN void tiger_exit(int32_t status)
{
    fflush(stdout);
    exit(status);
}

/* ---- start-up ------------------------------------------------------------------------------ */

void tiger_main(void);

/* Recursive programs go far deeper than the usual 8 MiB stack allows, so the program runs on a
 * stack of its own; pages are only committed when touched, and a guard area below it turns an
 * overflow into a fault that is reported rather than a crash. */
enum { PROGRAM_STACK_SIZE = 512 << 20, GUARD_SIZE = 1 << 16, SIGNAL_STACK_SIZE = 1 << 16 };

static ucontext_t caller_context;
static char* guard_start;

static void run_program(void)
{
    tiger_main();
}

static void report_overflow(int number, siginfo_t* info, void* context)
{
    (void)context;
    char* address = info->si_addr;
    if (guard_start && address >= guard_start && address < guard_start + GUARD_SIZE) {
        /* The program is ending anyway; what it printed is worth the risk of flushing here. */
        fflush(stdout);
        static const char message[] = ": runtime error: stack overflow (recursion too deep)\n";
        write(STDERR_FILENO, tiger_files[0], strlen(tiger_files[0]));
        write(STDERR_FILENO, message, sizeof message - 1);
        _Exit(1);
    }
    signal(number, SIG_DFL);
    raise(number);
}

static void watch_for_overflow(void)
{
    static char signal_stack[SIGNAL_STACK_SIZE];
    stack_t alternate = {.ss_sp = signal_stack, .ss_size = sizeof signal_stack};
    struct sigaction action = {.sa_sigaction = report_overflow, .sa_flags = SA_SIGINFO | SA_ONSTACK};
    sigemptyset(&action.sa_mask);
    if (sigaltstack(&alternate, NULL) == 0)
        sigaction(SIGSEGV, &action, NULL);
}

static void prepare_strings(void)
{
    for (int c = 0; c < 256; ++c) {
        single_characters[c].length = 1;
        single_characters[c].bytes[0] = (char)c;
    }
}

int main(void)
{
    prepare_strings();
    static char output_buffer[1 << 16];
    setvbuf(stdout, output_buffer, _IOFBF, sizeof output_buffer);

    ucontext_t program_context;
    char* stack = mmap(NULL, PROGRAM_STACK_SIZE, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE,
                       -1, 0);
    if (stack == MAP_FAILED || getcontext(&program_context) != 0 || mprotect(stack, GUARD_SIZE, PROT_NONE) != 0) {
        run_program();
    } else {
        guard_start = stack;
        watch_for_overflow();
        program_context.uc_stack.ss_sp = stack;
        program_context.uc_stack.ss_size = PROGRAM_STACK_SIZE;
        program_context.uc_link = &caller_context;
        makecontext(&program_context, run_program, 0);
        swapcontext(&caller_context, &program_context);
    }
    fflush(stdout);
    return 0;
}
