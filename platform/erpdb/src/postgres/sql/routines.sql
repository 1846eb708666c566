-- The ERP's stored routines on the server, as PL/pgSQL named owner.pkg__routine. They run
-- with their owner's rights (definer rights, as the ERP's packages) and a fixed search path.
-- Session state that Oracle keeps in package variables lives in session settings
-- (zorva.empresa, zorva.nls) or in rows private to the server session.

-- Rows private to one server session, keyed by its process; a new session clears what a
-- finished session with the same process number left.
CREATE TABLE zorva.sessao_linha (
  sessao integer NOT NULL DEFAULT pg_backend_pid(),
  name varchar(100) NOT NULL,
  c_value varchar(4000),
  n_value numeric);
CREATE INDEX sessao_linha_sessao ON zorva.sessao_linha (sessao);
CREATE VIEW zorva.zorva_session WITH (security_barrier) AS
  SELECT name, c_value, n_value FROM zorva.sessao_linha WHERE sessao = pg_backend_pid()
  WITH CASCADED CHECK OPTION;

CREATE TABLE zorva_fis.inconsistencia_linha (
  sessao integer NOT NULL DEFAULT pg_backend_pid(),
  codigo_empresa numeric,
  data timestamp(0),
  chave numeric,
  especie varchar(30),
  documento varchar(30),
  descricao_erro varchar(4000));
CREATE INDEX inconsistencia_linha_sessao ON zorva_fis.inconsistencia_linha (sessao);
CREATE VIEW zorva_fis.inconsistencia_contabilizacao WITH (security_barrier) AS
  SELECT codigo_empresa, data, chave, especie, documento, descricao_erro
  FROM zorva_fis.inconsistencia_linha WHERE sessao = pg_backend_pid()
  WITH CASCADED CHECK OPTION;

-- The inconsistencies of the session's latest posting attempt (package state in the ERP).
CREATE TABLE zorva_fis.pendencia_contabil (LIKE zorva_fis.inconsistencia_linha);

CREATE FUNCTION zorva.inicia_sessao() RETURNS void LANGUAGE sql SECURITY DEFINER
SET search_path = pg_catalog AS $$
  DELETE FROM zorva.sessao_linha WHERE sessao = pg_backend_pid();
  DELETE FROM zorva_fis.inconsistencia_linha WHERE sessao = pg_backend_pid();
  DELETE FROM zorva_fis.pendencia_contabil WHERE sessao = pg_backend_pid();
$$;

CREATE FUNCTION zorva.pkg_zorva__get_empresa() RETURNS numeric LANGUAGE sql STABLE
SET search_path = pg_catalog AS $$
  SELECT CASE coalesce(current_setting('zorva.empresa', true), '')
           WHEN '' THEN 1 WHEN 'null' THEN NULL
           ELSE current_setting('zorva.empresa', true)::numeric END
$$;

CREATE FUNCTION zorva.pkg_zorva__set_empresa(p_empresa numeric) RETURNS void LANGUAGE sql
SET search_path = pg_catalog AS $$
  SELECT set_config('zorva.empresa', coalesce(p_empresa::text, 'null'), false);
$$;

CREATE FUNCTION zorva.set_nls_parameters() RETURNS void LANGUAGE sql
SET search_path = pg_catalog AS $$
  SELECT set_config('zorva.nls', 'set', false);
$$;

CREATE FUNCTION zorva.permissao_empresa(p_empresa numeric) RETURNS numeric LANGUAGE sql STABLE
SECURITY DEFINER SET search_path = pg_catalog AS $$
  SELECT CASE WHEN EXISTS (SELECT 1 FROM zorva.usuario_empresa
                           WHERE usuario = upper(session_user::text) AND codigo_empresa = p_empresa)
              THEN 1 ELSE 0 END::numeric
$$;

-- The user's text for an error: the ERP's own text of an application error (ORA-2xxxx),
-- the known text of an Oracle error, or the message as it came.
CREATE TABLE zorva.mensagem_erro (codigo integer PRIMARY KEY, texto varchar(4000) NOT NULL);

CREATE FUNCTION zorva.pkg_erro__mensagem_erro(p_mensagem varchar) RETURNS varchar LANGUAGE plpgsql STABLE
SECURITY DEFINER SET search_path = pg_catalog AS $$
DECLARE
  found text[];
  codigo integer;
  resto text;
  texto varchar;
BEGIN
  IF p_mensagem IS NULL OR p_mensagem = '' THEN
    RETURN NULL;
  END IF;
  found := regexp_match(p_mensagem, 'ORA-([0-9]{5})(?![0-9])');
  IF found IS NULL THEN
    RETURN p_mensagem;
  END IF;
  codigo := found[1]::integer;
  IF codigo BETWEEN 20000 AND 20999 THEN
    resto := substr(p_mensagem, strpos(p_mensagem, 'ORA-' || found[1]) + 9);
    IF left(resto, 1) = ':' THEN
      resto := substr(resto, 2);
    END IF;
    IF strpos(resto, 'ORA-06512') > 0 THEN
      resto := left(resto, strpos(resto, 'ORA-06512') - 1);
    END IF;
    resto := btrim(resto, E' \t\r\n');
    RETURN coalesce(nullif(resto, ''), p_mensagem);
  END IF;
  SELECT m.texto INTO texto FROM zorva.mensagem_erro m WHERE m.codigo = found[1]::integer;
  RETURN coalesce(texto, p_mensagem);
END
$$;

-- Brazilian money format: 1.234,56
CREATE FUNCTION zorva_fis.moeda(p_valor numeric) RETURNS text LANGUAGE sql IMMUTABLE
SET search_path = pg_catalog AS $$
  SELECT translate(to_char(round(p_valor, 2), 'FM999G999G999G999G990D00'), ',.', '.,')
$$;

CREATE FUNCTION zorva_fis.pkg_contabilizacao__contabiliza_online(p_empresa numeric, p_data timestamp)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog AS $$
DECLARE
  d record;
  problemas text[];
  falhas integer := 0;
  lado text;
  v_conta text;
BEGIN
  -- The list always describes the latest attempt.
  DELETE FROM zorva_fis.pendencia_contabil WHERE sessao = pg_backend_pid();
  IF p_empresa IS NULL OR p_data IS NULL THEN
    RAISE EXCEPTION 'ORA-20101: Informe a empresa e a data da contabilização on-line.' USING ERRCODE = 'P0001';
  END IF;
  -- Desks posting the same day at once take turns: the documents stay locked until the
  -- end of the call, and a desk that waited finds them posted and posts them no more.
  FOR d IN SELECT * FROM zorva_fis.documento_contabil
           WHERE codigo_empresa = p_empresa AND data >= date_trunc('day', p_data)
             AND data < date_trunc('day', p_data) + interval '1 day' AND contabilizado = 0
           ORDER BY chave FOR UPDATE LOOP
    problemas := '{}';
    FOREACH lado IN ARRAY ARRAY['débito', 'crédito'] LOOP
      v_conta := CASE lado WHEN 'débito' THEN d.conta_debito ELSE d.conta_credito END;
      IF coalesce(btrim(v_conta, ' '), '') = '' THEN
        problemas := problemas || ('Conta de ' || lado || ' não informada.');
      ELSIF NOT EXISTS (SELECT 1 FROM zorva_fis.plano_conta WHERE plano_conta.conta = v_conta) THEN
        problemas := problemas || ('Conta contábil ' || v_conta || ' (' || lado || ') não cadastrada no plano de contas.');
      END IF;
    END LOOP;
    IF d.valor_debito IS NULL OR d.valor_credito IS NULL OR d.valor_debito <= 0 OR d.valor_credito <= 0 THEN
      problemas := problemas || 'Valor do lançamento não informado.'::text;
    ELSIF round(d.valor_debito, 2) <> round(d.valor_credito, 2) THEN
      problemas := problemas || ('Valor do débito (' || zorva_fis.moeda(d.valor_debito) ||
                                 ') diferente do valor do crédito (' || zorva_fis.moeda(d.valor_credito) || ').');
    END IF;
    IF cardinality(problemas) > 0 THEN
      falhas := falhas + 1;
      INSERT INTO zorva_fis.pendencia_contabil (sessao, codigo_empresa, data, chave, especie, documento, descricao_erro)
        SELECT pg_backend_pid(), p_empresa, d.data, d.chave, d.especie, d.documento, p FROM unnest(problemas) p;
    END IF;
  END LOOP;
  IF falhas > 0 THEN
    -- The list outlives the failure: the error's detail carries it back, and the client
    -- library restores it (zorva_fis.pkg_contabilizacao__restaura_pendencias) after the rollback.
    RAISE EXCEPTION 'ORA-20100: CTB_ONLINE - Inconsistências na contabilização on-line: % documento(s)', falhas
      USING ERRCODE = 'P0001', DETAIL = 'zorva-pending:' ||
        (SELECT json_agg(p)::text FROM zorva_fis.pendencia_contabil p WHERE sessao = pg_backend_pid());
  END IF;
  FOR d IN SELECT * FROM zorva_fis.documento_contabil
           WHERE codigo_empresa = p_empresa AND data >= date_trunc('day', p_data)
             AND data < date_trunc('day', p_data) + interval '1 day' AND contabilizado = 0
           ORDER BY chave LOOP
    INSERT INTO zorva_fis.lancamento_contabil (codigo_empresa, data, chave, conta, natureza, valor, historico)
      VALUES (p_empresa, d.data, d.chave, d.conta_debito, 'D', round(d.valor_debito, 2), d.especie || ' ' || d.documento),
             (p_empresa, d.data, d.chave, d.conta_credito, 'C', round(d.valor_debito, 2), d.especie || ' ' || d.documento);
    UPDATE zorva_fis.documento_contabil SET contabilizado = 1 WHERE chave = d.chave;
  END LOOP;
END
$$;

CREATE FUNCTION zorva_fis.pkg_contabilizacao__restaura_pendencias(p_lista text) RETURNS void LANGUAGE sql
SECURITY DEFINER SET search_path = pg_catalog AS $$
  DELETE FROM zorva_fis.pendencia_contabil WHERE sessao = pg_backend_pid();
  INSERT INTO zorva_fis.pendencia_contabil (sessao, codigo_empresa, data, chave, especie, documento, descricao_erro)
    SELECT pg_backend_pid(), codigo_empresa, data, chave, especie, documento, descricao_erro
    FROM json_populate_recordset(NULL::zorva_fis.pendencia_contabil, p_lista::json);
$$;

CREATE FUNCTION zorva_fis.pkg_inconsistencia_contabil__grava_inconsistencia() RETURNS void LANGUAGE sql
SECURITY DEFINER SET search_path = pg_catalog AS $$
  INSERT INTO zorva_fis.inconsistencia_linha (sessao, codigo_empresa, data, chave, especie, documento, descricao_erro)
    SELECT sessao, codigo_empresa, data, chave, especie, documento, descricao_erro
    FROM zorva_fis.pendencia_contabil WHERE sessao = pg_backend_pid();
$$;

CREATE FUNCTION zorva_fis.pkg_inconsistencia_contabil__zera_inconsistencia() RETURNS void LANGUAGE sql
SECURITY DEFINER SET search_path = pg_catalog AS $$
  DELETE FROM zorva_fis.pendencia_contabil WHERE sessao = pg_backend_pid();
$$;

-- Rights: without the role ZORVA_USER a login sees DUAL and its own handoff rows and may
-- call the routines; the role gives every ERP object, the company rights read-only.
GRANT USAGE ON SCHEMA zorva TO PUBLIC;
GRANT SELECT, INSERT, UPDATE, DELETE ON zorva.zorva_session TO PUBLIC;
GRANT USAGE ON SCHEMA zorva, zorva_fis, zorva_ven, zorva_mat TO zorva_user;
GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA zorva, zorva_fis, zorva_ven, zorva_mat TO zorva_user;
GRANT USAGE ON ALL SEQUENCES IN SCHEMA zorva_fis TO zorva_user;
REVOKE ALL ON zorva.sessao_linha, zorva_fis.inconsistencia_linha, zorva_fis.pendencia_contabil,
  zorva.mensagem_erro FROM zorva_user;
REVOKE INSERT, UPDATE, DELETE ON zorva.usuario_empresa FROM zorva_user;
