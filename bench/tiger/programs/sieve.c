/*
 * Counts the primes up to ten million with a sieve of Eratosthenes and prints the count.
 */
#include <stdio.h>
#include <stdlib.h>

int main(void)
{
    const int limit = 10000000;
    int* composite = calloc((size_t)limit + 1, sizeof *composite);
    int count = 0;
    for (int i = 2; i <= limit; ++i) {
        if (composite[i] == 0) {
            ++count;
            /* Testing i <= limit / i keeps i * i from overflowing. */
            if (i <= limit / i)
                for (int multiple = i * i; multiple <= limit; multiple += i)
                    composite[multiple] = 1;
        }
    }
    printf("%d\n", count);
    return 0;
}
