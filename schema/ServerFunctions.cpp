/*
 * Returns one SQL script that sets up schema dbo and its functions; running it again replaces them
 * in place. Control meets in a few functions. The plpgsql bodies report bad arguments through
 * JetError, numeric conversions funnel into CDbl on text, and Year, Month and Day of a text go
 * through CDate. The order of the statements matters for the bodies in LANGUAGE sql: PostgreSQL by
 * default checks such a body when the function is created, so CDbl must precede CLng on text,
 * CDate must precede Year on text, and the three-argument Instr must precede the two-argument one.
 * Names inside plpgsql bodies are looked up only when run.
 */
#include "schema/ServerFunctions.h"

namespace schema {

// The file engine's functions as the forms' SQL calls them, with its rules: a Null
// argument gives Null, positions count from 1, a position beyond the text gives ""
// or 0, text comparison ignores case. Conversions of Null give Null (the file engine
// fails the whole query there). Invalid arguments raise the file engine's messages.
// Text parameters also take citext columns (implicit cast); anyelement where the
// file engine converts loosely (CStr of a number, CDbl of text).
// A function not marked PARALLEL SAFE keeps the whole of any statement naming it to one process:
// so marked, those of one expression over built-ins alone. The plpgsql ones and their callers
// stay unmarked: CDate's EXCEPTION block is a subtransaction, which a parallel worker cannot start.
QString serverFunctionsScript()
{
    // The raw literal passes backslashes through unchanged, as the regular expressions need, and
    // ends at the first parenthesis, SQL and quote in a row. CREATE OR REPLACE cannot change a
    // return type or an input parameter's name, so such an edit needs a DROP first. CLng rounds
    // halves to even: 2.5 has floor 2, which is even, and gives 2, while 3.5 gives 4. CDate on
    // text takes short year 29 as 2029 and 30 as 1930. Instr(3, 'abcabc', 'C') finds 1 within
    // 'cabc' and returns 1 + 3 - 1 = 3. DateSerial(2024, 3, 0) steps back from 1 March to 29
    // February 2024.
    return QStringLiteral(R"SQL(CREATE SCHEMA IF NOT EXISTS dbo;

CREATE OR REPLACE FUNCTION dbo.JetError(msg text) RETURNS integer
LANGUAGE plpgsql VOLATILE AS $$
BEGIN
    RAISE EXCEPTION '%', msg USING ERRCODE = '22023';
END
$$;

CREATE OR REPLACE FUNCTION dbo.IIf(cond boolean, a anycompatible, b anycompatible) RETURNS anycompatible
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT CASE WHEN cond THEN a ELSE b END $$;

CREATE OR REPLACE FUNCTION dbo.IIf(cond integer, a anycompatible, b anycompatible) RETURNS anycompatible
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT CASE WHEN cond <> 0 THEN a ELSE b END $$;

CREATE OR REPLACE FUNCTION dbo.Isnull(x anycompatible, y anycompatible) RETURNS anycompatible
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT COALESCE(x, y) $$;

CREATE OR REPLACE FUNCTION dbo.Nz(x anycompatible, y anycompatible) RETURNS anycompatible
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT COALESCE(x, y) $$;

CREATE OR REPLACE FUNCTION dbo.Nz(x text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT COALESCE(x, '') $$;

CREATE OR REPLACE FUNCTION dbo.Nz(x double precision) RETURNS double precision
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT COALESCE(x, 0) $$;

CREATE OR REPLACE FUNCTION dbo.UCase(s text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT upper(s) $$;

CREATE OR REPLACE FUNCTION dbo.LCase(s text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT lower(s) $$;

CREATE OR REPLACE FUNCTION dbo.Space(n integer) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT repeat(' ', n) $$;

CREATE OR REPLACE FUNCTION dbo.Len(x text) RETURNS integer
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT length(x) $$;

CREATE OR REPLACE FUNCTION dbo.Len(x anyelement) RETURNS integer
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT length(x::text) $$;

-- Unqualified Left and Right resolve to the built-ins; these serve the prefixed form.
CREATE OR REPLACE FUNCTION dbo.Left(s text, n integer) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    IF n < 0 THEN
        PERFORM dbo.JetError('Invalid procedure call or argument');
    END IF;
    RETURN pg_catalog.left(s, n);
END
$$;

CREATE OR REPLACE FUNCTION dbo.Right(s text, n integer) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    IF n < 0 THEN
        PERFORM dbo.JetError('Invalid procedure call or argument');
    END IF;
    RETURN pg_catalog.right(s, n);
END
$$;

CREATE OR REPLACE FUNCTION dbo.Mid(s text, start integer, len integer) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    IF s IS NULL OR start IS NULL OR len IS NULL THEN
        RETURN NULL;
    END IF;
    IF start < 1 OR len < 0 THEN
        PERFORM dbo.JetError('Invalid procedure call or argument');
    END IF;
    RETURN substr(s, start, len);
END
$$;

CREATE OR REPLACE FUNCTION dbo.Mid(s text, start integer) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    IF s IS NULL OR start IS NULL THEN
        RETURN NULL;
    END IF;
    IF start < 1 THEN
        PERFORM dbo.JetError('Invalid procedure call or argument');
    END IF;
    RETURN substr(s, start);
END
$$;

CREATE OR REPLACE FUNCTION dbo.Instr(start integer, s1 text, s2 text) RETURNS integer
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    p integer;
BEGIN
    IF start IS NULL OR s1 IS NULL OR s2 IS NULL THEN
        RETURN NULL;
    END IF;
    IF start < 1 THEN
        PERFORM dbo.JetError('Invalid procedure call or argument');
    END IF;
    IF start > length(s1) THEN
        RETURN 0;
    END IF;
    IF s2 = '' THEN
        RETURN start;
    END IF;
    p := strpos(lower(substr(s1, start)), lower(s2));
    IF p = 0 THEN
        RETURN 0;
    END IF;
    RETURN p + start - 1;
END
$$;

CREATE OR REPLACE FUNCTION dbo.Instr(s1 text, s2 text) RETURNS integer
LANGUAGE sql IMMUTABLE AS $$ SELECT dbo.Instr(1, s1, s2) $$;

CREATE OR REPLACE FUNCTION dbo.CStr(x text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT x $$;

CREATE OR REPLACE FUNCTION dbo.CStr(x anyelement) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT x::text $$;

CREATE OR REPLACE FUNCTION dbo.CDbl(x text) RETURNS double precision
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    t text;
BEGIN
    IF x IS NULL THEN
        RETURN NULL;
    END IF;
    t := btrim(x);
    -- "1.234,56" and "1234,56" as well as "1234.56"
    IF position(',' IN t) > 0 THEN
        t := replace(replace(t, '.', ''), ',', '.');
    END IF;
    IF t !~ '^[+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?$' THEN
        PERFORM dbo.JetError('Type mismatch');
    END IF;
    RETURN t::double precision;
END
$$;

CREATE OR REPLACE FUNCTION dbo.CDbl(x anyelement) RETURNS double precision
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    IF x IS NULL THEN
        RETURN NULL;
    END IF;
    IF pg_typeof(x) = 'boolean'::regtype THEN
        RETURN CASE WHEN x::text::boolean THEN -1 ELSE 0 END;
    END IF;
    IF pg_typeof(x) = 'date'::regtype THEN
        RETURN x::text::date - DATE '1899-12-30';
    END IF;
    RETURN dbo.CDbl(x::text);
END
$$;

CREATE OR REPLACE FUNCTION dbo.CLng(x anyelement) RETURNS integer
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    d double precision := dbo.CDbl(x);
    r double precision;
BEGIN
    IF d IS NULL THEN
        RETURN NULL;
    END IF;
    r := floor(d);
    IF d - r > 0.5 OR (d - r = 0.5 AND mod(r::numeric, 2) <> 0) THEN
        r := r + 1;
    END IF;
    IF r < -2147483648 OR r > 2147483647 THEN
        PERFORM dbo.JetError('Overflow');
    END IF;
    RETURN r::integer;
END
$$;

CREATE OR REPLACE FUNCTION dbo.CLng(x text) RETURNS integer
LANGUAGE sql IMMUTABLE AS $$ SELECT dbo.CLng(dbo.CDbl(x)) $$;

CREATE OR REPLACE FUNCTION dbo.Val(s text) RETURNS double precision
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    t text;
    m text;
BEGIN
    IF s IS NULL THEN
        RETURN NULL;
    END IF;
    t := regexp_replace(s, '[ \t\r\n]', '', 'g');
    IF t ~* '^&h[0-9a-f]' THEN
        RETURN ('x' || lpad(substring(t from '^&[hH]([0-9a-fA-F]{1,15})'), 16, '0'))::bit(64)::bigint;
    END IF;
    IF t ~* '^&o[0-7]' THEN
        m := substring(t from '^&[oO]([0-7]{1,20})');
        RETURN (SELECT sum(substr(m, i, 1)::integer * 8 ^ (length(m) - i)) FROM generate_series(1, length(m)) AS i);
    END IF;
    m := substring(t from '^[+-]?(?:[0-9]+\.?[0-9]*|\.[0-9]+)(?:[eEdD][+-]?[0-9]+)?');
    IF m IS NULL THEN
        RETURN 0;
    END IF;
    RETURN translate(m, 'dD', 'ee')::double precision;
END
$$;

CREATE OR REPLACE FUNCTION dbo.CDate(s text) RETURNS date
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    t text;
    p text[];
    y integer;
BEGIN
    IF s IS NULL THEN
        RETURN NULL;
    END IF;
    t := btrim(s);
    p := regexp_match(t, '^([0-9]{4})[/.-]([0-9]{1,2})[/.-]([0-9]{1,2})(?:[ T][0-9]{1,2}:[0-9]{2}(?::[0-9]{2}(?:\.[0-9]*)?)?)?$');
    IF p IS NOT NULL THEN
        RETURN make_date(p[1]::integer, p[2]::integer, p[3]::integer);
    END IF;
    -- the regional short date: day, month, year
    p := regexp_match(t, '^([0-9]{1,2})[/.-]([0-9]{1,2})[/.-]([0-9]{2}|[0-9]{4})(?: +[0-9]{1,2}:[0-9]{2}(?::[0-9]{2})?)?$');
    IF p IS NULL THEN
        PERFORM dbo.JetError('Type mismatch');
    END IF;
    y := p[3]::integer;
    IF length(p[3]) = 2 THEN
        y := y + CASE WHEN y < 30 THEN 2000 ELSE 1900 END;
    END IF;
    BEGIN
        RETURN make_date(y, p[2]::integer, p[1]::integer);
    EXCEPTION WHEN others THEN
        PERFORM dbo.JetError('Type mismatch');
    END;
    RETURN NULL;
END
$$;

-- A number is the file engine's day serial (day 0 = 30 December 1899).
CREATE OR REPLACE FUNCTION dbo.CDate(n double precision) RETURNS date
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT DATE '1899-12-30' + floor(n)::integer $$;

CREATE OR REPLACE FUNCTION dbo.CDate(d date) RETURNS date
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT d $$;

CREATE OR REPLACE FUNCTION dbo.CDate(d timestamp) RETURNS date
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT d::date $$;

CREATE OR REPLACE FUNCTION dbo.CDate(d timestamptz) RETURNS date
LANGUAGE sql STABLE AS $$ SELECT d::date $$;

CREATE OR REPLACE FUNCTION dbo.DateSerial(y integer, m integer, d integer) RETURNS date
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT (make_date(CASE WHEN y BETWEEN 0 AND 29 THEN y + 2000
                           WHEN y BETWEEN 30 AND 99 THEN y + 1900 ELSE y END, 1, 1)
            + make_interval(months => m - 1) + make_interval(days => d - 1))::date
$$;

CREATE OR REPLACE FUNCTION dbo.Year(d timestamp) RETURNS integer
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT extract(year FROM d)::integer $$;

CREATE OR REPLACE FUNCTION dbo.Month(d timestamp) RETURNS integer
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT extract(month FROM d)::integer $$;

CREATE OR REPLACE FUNCTION dbo.Day(d timestamp) RETURNS integer
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT extract(day FROM d)::integer $$;

CREATE OR REPLACE FUNCTION dbo.Year(s text) RETURNS integer
LANGUAGE sql IMMUTABLE AS $$ SELECT extract(year FROM dbo.CDate(s))::integer $$;

CREATE OR REPLACE FUNCTION dbo.Month(s text) RETURNS integer
LANGUAGE sql IMMUTABLE AS $$ SELECT extract(month FROM dbo.CDate(s))::integer $$;

CREATE OR REPLACE FUNCTION dbo.Day(s text) RETURNS integer
LANGUAGE sql IMMUTABLE AS $$ SELECT extract(day FROM dbo.CDate(s))::integer $$;

CREATE OR REPLACE FUNCTION dbo.fOpenstaand(openstaand integer) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT CASE WHEN openstaand <> 0 THEN ' ' ELSE '*' END $$;

CREATE OR REPLACE FUNCTION dbo.fOpenstaand(openstaand boolean) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT CASE WHEN openstaand THEN ' ' ELSE '*' END $$;

CREATE OR REPLACE FUNCTION dbo.fWoonplaats(landcode text, postnr text, gemeente text, woonplaats text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT CASE WHEN upper(landcode) = 'B' THEN COALESCE(postnr, '') || '  ' || COALESCE(gemeente, '')
                ELSE woonplaats END
$$;

CREATE OR REPLACE FUNCTION dbo.fWoonplaats2(landcode text, postnr text, gemeente text, woonplaats text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT ltrim(CASE WHEN upper(landcode) = 'B' THEN COALESCE(postnr, '') || '  ' || COALESCE(gemeente, '')
                      ELSE COALESCE(landcode, '') || ' ' || COALESCE(woonplaats, '') END)
$$;
)SQL");
}

} // namespace schema
