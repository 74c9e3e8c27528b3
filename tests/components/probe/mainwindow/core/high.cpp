// Returns the constant 1 and has no inputs or side effects.
int high()
{
    return 1;
}
