#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* The same algorithm as the Tiger program: every step makes a new string one byte longer. */
int main(void)
{
    char* text = calloc(1, 1);
    size_t length = 0;
    for (int i = 1; i <= 10000; ++i) {
        char* longer = malloc(length + 2);
        memcpy(longer, text, length);
        longer[length] = (char)('a' + i % 26);
        longer[++length] = '\0';
        text = longer;
    }
    printf("%zu %.10s\n", length, text + 9990);
    return 0;
}
