/*
 * Sets the flag once and emits cancelled only on that first change.
 */
#include "process/cancel_token.h"

void CancelToken::cancel()
{
    if (_cancelled)
        return;
    _cancelled = true;
    emit cancelled();
}
