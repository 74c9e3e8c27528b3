// Returns the constant 0 and has no inputs or side effects.
int low()
{
    return 0;
}
