/*
 * Counts the placements of ten non-attacking queens by backtracking row by row, marking the column
 * and both diagonals each queen takes.
 */
#include <stdio.h>

enum { N = 10 };
static int column[N], rising[2 * N - 1], falling[2 * N - 1];

static int place(int row)
{
    if (row == N)
        return 1;
    int solutions = 0;
    for (int c = 0; c < N; ++c) {
        if (!column[c] && !rising[row + c] && !falling[row - c + N - 1]) {
            column[c] = rising[row + c] = falling[row - c + N - 1] = 1;
            solutions += place(row + 1);
            column[c] = rising[row + c] = falling[row - c + N - 1] = 0;
        }
    }
    return solutions;
}

int main(void)
{
    printf("%d\n", place(0));
    return 0;
}
